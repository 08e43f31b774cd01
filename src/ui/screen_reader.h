// SPDX-FileCopyrightText: 2026 The Padrune Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractItemView;
class QModelIndex;
class QTextEdit;
class QWidget;

namespace padrune::ui {

// How screen readers meet windows and texts that Qt presents otherwise.

// A top-level widget that is a window of its own, not one of the forms (the help window): a
// frame, named by its title. Qt presents a plain widget as a filler.
void presentAsWindow(QWidget *window);

// A read-only text view that shows a document (a help page): a document that a screen reader
// reads and moves through, caret and all, named by the view's accessible name (the page's
// title). Qt presents a read-only text view as an unnamed label.
void presentAsDocument(QTextEdit *view);

// A list or table whose current item a screen reader is told is focused only while the view has
// the keyboard: Qt presents the current item as focused whatever has the focus, so a reader would
// hear of two focused places at once. The current item comes back when the view does.
void focusCurrentItemOnlyWithTheKeyboard(QAbstractItemView *view);
// The view's current item, or the one it comes back to; and that item set, made current at once
// only where the view has the keyboard.
QModelIndex placeOf(const QAbstractItemView *view);
void setPlaceOf(QAbstractItemView *view, const QModelIndex &index);

}  // namespace padrune::ui

#include "editor_menu.h"

#include "store/programming_store.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace padrune {

namespace {

enum MenuIndex { File, WCS, FCS, Hat, Help };

constexpr std::array<TopMenu, 5> kTopMenus{{
    {u"&File", u"mnuFile"},
    {u"&WCS", u"mnuWCS"},
    {u"F&CS", u"mnuFCS"},
    {u"&Hat", u"mnuHat"},
    {u"&Help", u"mnuHelp"},
}};

using C = MenuCommand;

constexpr std::array<MenuEntry, 20> kEntries{{
    {File, u"&New", u"mnuNew", u"mnuNew", C::New},
    {File, u"&Create ADV File", u"mnuCreate", u"mnuCreate", C::Create},
    {File, u"E&xit", u"mnuExit", u"mnuExit", C::Exit},
    {WCS, {}, u"mnuButton1", u"mnuWCSButton1", C::SelectControl, u"WCS1", u"WCS Button 1 - ", u"WCS Button 1  - "},
    {WCS, {}, u"mnuButton2", u"mnuWCSButton2", C::SelectControl, u"WCS2", u"WCS Button 2 - ", u"WCS Button 2  - "},
    {WCS, {}, u"mnuButton3", u"mnuWCSButton3", C::SelectControl, u"WCS3", u"WCS Button 3 - ", u"WCS Button 3  - "},
    {WCS, {}, u"mnuButton4", u"mnuWCSButton4", C::SelectControl, u"WCS4", u"WCS Button 4 - ", u"WCS Button 4  - "},
    {WCS, {}, u"mnuButton5", u"mnuWCSButton5", C::SelectControl, u"WCS5", u"WCS Button 5 - ", u"WCS Button 5  - "},
    {WCS, {}, u"mnuButton6", u"mnuWCSButton6", C::SelectControl, u"WCS6", u"WCS Button 6 - ", u"WCS Button 6  - "},
    {WCS, {}, u"mnuWCSLine", u"mnWCSLine", C::Separator},
    {WCS, u"WCS &Throttle", u"mnuWCSThrottle", u"mnuWCSThrottle", C::WCSThrottle, {}, {}, {}, true},
    {FCS, {}, u"mnuFCSTopButton", u"mnuFCSTopButton", C::SelectControl, u"FCSTop", u"FCS Top Button  - ",
     u"FCS Top Button  - "},
    {FCS, {}, u"mnuFCSMidButton", u"mnuFCSMidButton", C::SelectControl, u"FCSMid", u"FCS Middle Button  - ",
     u"FCS Middle Button  - "},
    {FCS, {}, u"mnuFCSBottomButton", u"mnuFCSBottomButton", C::SelectControl, u"FCSBottom",
     u"FCS Bottom Button  - ", u"FCS Bottom Button  - "},
    {Hat, {}, u"mnuHatUp", u"mnuHatUp", C::SelectControl, u"HatUp", u"FCS HAT Up  - ", u"FCS HAT Up - "},
    {Hat, {}, u"mnuHatDown", u"mnuHatDown", C::SelectControl, u"HatDown", u"FCS HAT Down - ", u"FCS HAT Down - "},
    {Hat, {}, u"mnuHatLeft", u"mnuHatLeft", C::SelectControl, u"HatLeft", u"FCS HAT Left  - ", u"FCS HAT Left - "},
    {Hat, {}, u"mnuHatRight", u"mnuHatRight", C::SelectControl, u"HatRight", u"FCS HAT Right  - ",
     u"FCS HAT Right - "},
    {Help, u"&Contents", u"mnuContents", u"mnuContents", C::Contents},
    {Help, u"&About", u"mnuAbout", u"mnuAbout", C::About},
}};

}  // namespace

std::span<const TopMenu> editorTopMenus()
{
    return kTopMenus;
}

std::span<const MenuEntry> editorMenuEntries()
{
    return kEntries;
}

QStringView entryName(const MenuEntry &entry, Editor editor)
{
    return editor == Editor::Buttons ? entry.nameOnWCS : entry.nameOnThrottle;
}

QStringView entryPrefix(const MenuEntry &entry, Editor editor)
{
    return editor == Editor::Buttons ? entry.prefixOnWCS : entry.prefixOnThrottle;
}

QStringView entryCaption(const MenuEntry &entry)
{
    if (entry.command == MenuCommand::SelectControl)
        return findControlKey(entry.key)->menuCaption;
    return entry.caption;
}

QMenuBar *buildEditorMenuBar(QWidget *window, Editor editor, const std::function<void(const MenuEntry &)> &handler)
{
    auto *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("menuBar"));
    std::array<QMenu *, kTopMenus.size()> menus{};
    for (std::size_t i = 0; i < kTopMenus.size(); ++i) {
        menus[i] = bar->addMenu(kTopMenus[i].caption.toString());
        menus[i]->setObjectName(kTopMenus[i].name.toString());
    }
    for (const MenuEntry &entry : kEntries) {
        QMenu *menu = menus[static_cast<std::size_t>(entry.menu)];
        QAction *action = entry.command == MenuCommand::Separator ? menu->addSeparator()
                                                                  : menu->addAction(entryCaption(entry).toString());
        action->setObjectName(entryName(entry, editor).toString());
        if (entry.disabledOnThrottle && editor == Editor::Throttle)
            action->setEnabled(false);
        if (entry.command != MenuCommand::Separator)
            QObject::connect(action, &QAction::triggered, window, [handler, &entry] { handler(entry); });
    }
    return bar;
}

}  // namespace padrune

#include "char_filter_validator.h"

#include <algorithm>

namespace padrune::ui {

CharFilterValidator::CharFilterValidator(Filter accept, QObject *parent)
    : QValidator(parent), accept_(std::move(accept))
{
}

QValidator::State CharFilterValidator::validate(QString &input, int &) const
{
    return std::all_of(input.cbegin(), input.cend(), accept_) ? Acceptable : Invalid;
}

}  // namespace padrune::ui

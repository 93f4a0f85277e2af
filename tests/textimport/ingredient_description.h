#pragma once

#include "ingredient.h"
#include "number_text.h"

#include <QString>
#include <QStringList>

#include <vector>

// 'amount|unit|name' with the amount's exact text form, so one string compares kind, value,
// unit and name.
inline QString describe(const recipe::Ingredient &ingredient)
{
    return recipe::number_text(ingredient.amount) + u'|' + ingredient.unit + u'|' + ingredient.name;
}

inline QStringList describe(const std::vector<recipe::Ingredient> &ingredients)
{
    QStringList lines;
    for (const recipe::Ingredient &ingredient : ingredients)
        lines.append(describe(ingredient));
    return lines;
}

#pragma once

#include <QString>
#include <QStringView>

namespace recipe {

// The recipe rules' sentences for the user, in one place and marked for translation: the failures
// their InputErrors carry and the labels of the scaled text. The estimate's sentences are in
// estimate_messages.h.
namespace rule_messages {

QString amount_blank();
QString amount_not_a_number(QStringView amount);
QString must_be_positive(const QString &field_name);
QString amount_cell_not_a_number(QStringView text);
QString add_at_least_one_ingredient();
QString factor_too_large();
QString scaled_amount_too_large(const QString &ingredient_name);
QString volume_too_large();
QString no_measurable_volume();

// Field names, as the failures name them.
QString original_servings_field();
QString people_eating_field();

// The scaled text's own words.
QString untitled_recipe();
QString original_servings_label(); // with the space that follows it
QString people_eating_label();
QString scale_factor_label();
QString ingredients_heading();

} // namespace rule_messages

} // namespace recipe

#include "page_content.h"

#include "html_events.h"
#include "markup_tidy.h"
#include "page_encoding.h"
#include "page_text.h"
#include "unicode_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace recipe {

namespace {

bool named(const char *name, std::string_view wanted)
{
    return wanted == name;
}

// Elements that end a piece of text: their edges read as a space.
bool breaks_text(const char *name)
{
    static constexpr std::array<std::string_view, 19> names{"br", "p",       "div",     "li",     "ul",    "ol", "tr",
                                                            "td", "th",      "h1",      "h2",     "h3",    "h4", "h5",
                                                            "h6", "section", "article", "header", "footer"};
    return std::ranges::find(names, std::string_view(name)) != names.end();
}

// Elements whose content is no page text.
bool hides_text(const char *name)
{
    return named(name, "script") || named(name, "style") || named(name, "template");
}

// An attribute's value: nullopt when the element has none, an empty text for one without a value.
std::optional<QString> attribute(const char *const *attributes, std::string_view name)
{
    for (const char *const *at = attributes; at && at[0]; at += 2)
        if (name == at[0])
            return at[1] ? QString::fromUtf8(at[1]) : QString();
    return std::nullopt;
}

// The text the elements report, with break spaces, and nothing from hidden elements.
class TextCollector {
public:
    void start(const char *name)
    {
        if (hidden_ == 0 && breaks_text(name))
            text_ += ' ';
        if (hides_text(name))
            ++hidden_;
        names_.push_back(name);
    }

    void end()
    {
        const char *name = names_.back();
        names_.pop_back();
        if (hides_text(name))
            --hidden_;
        if (hidden_ == 0 && breaks_text(name))
            text_ += ' ';
    }

    void text(QByteArrayView utf8)
    {
        if (hidden_ == 0)
            text_ += utf8;
    }

    bool hidden() const { return hidden_ > 0; }
    QByteArray &collected() { return text_; }

private:
    QByteArray text_;
    int hidden_ = 0;
    // libxml2 keeps element names in its dictionary for the whole parse.
    std::vector<const char *> names_;
};

enum class Field { Name, Yield, Ingredient, OldIngredient };

struct Target {
    std::size_t item;
    Field field;
    qsizetype index;
};

// A recipe item as it is read: the fields hold a place for each value in page order, filled when
// the value's element ends.
struct Item {
    RecipeData data;
    QStringList old_ingredients;
    bool has_name = false;
};

class PageScanner final : public HtmlEvents {
public:
    explicit PageScanner(qsizetype value_budget)
        : value_budget_(value_budget)
    { }

    void start_element(const char *name, const char *const *attributes) override
    {
        const int scope = open_.empty() ? NO_ITEM : open_.back().scope;
        const bool inert = text_.hidden(); // inside script, style or template
        text_.start(name);
        Open element;
        element.text_start = text_.collected().size();
        element.scope = scope;

        if (named(name, "script")) {
            const std::optional<QString> type = attribute(attributes, "type");
            if (type && type->trimmed().startsWith(u"application/ld+json", Qt::CaseInsensitive)) {
                element.json_block = content_.json_ld_blocks.size();
                content_.json_ld_blocks.emplace_back();
            }
        }
        if (named(name, "title") && !title_seen_ && !inert) {
            title_seen_ = true;
            element.title = true;
        }
        if (!inert)
            read_microdata(name, attributes, element);
        open_.push_back(std::move(element));
    }

    void end_element() override
    {
        Open element = std::move(open_.back());
        open_.pop_back();
        const QByteArray &text = text_.collected();
        const QByteArrayView inside = QByteArrayView(text).sliced(element.text_start);
        if (element.title)
            content_.title = one_line(QString::fromUtf8(inside));
        if (element.text_value)
            set_value(element, element.own_text ? QByteArrayView(*element.own_text) : inside);
        text_.end();
    }

    void text(QByteArrayView utf8) override
    {
        if (!text_.hidden()) {
            text_.text(utf8);
            return;
        }
        // Inside script, style or template: only the innermost element may want its own content.
        Open &innermost = open_.back();
        if (innermost.json_block)
            content_.json_ld_blocks[*innermost.json_block] += utf8;
        if (innermost.own_text)
            *innermost.own_text += utf8;
    }

    PageContent finish()
    {
        for (Item &item : items_) {
            RecipeData &data = item.data;
            data.yields.removeAll(QString());
            data.ingredient_lines.removeAll(QString());
            item.old_ingredients.removeAll(QString());
            if (data.ingredient_lines.isEmpty())
                data.ingredient_lines = std::move(item.old_ingredients);
            content_.microdata_recipes.push_back(std::move(data));
        }
        return std::move(content_);
    }

private:
    static constexpr int NO_ITEM = -1;

    struct Open {
        qsizetype text_start = 0;
        int scope = NO_ITEM; // the Recipe item whose properties the children are, or NO_ITEM
        std::optional<std::size_t> json_block;
        bool title = false;
        bool text_value = false; // its text is the value of properties
        std::vector<Target> targets;
        std::optional<QByteArray> own_text; // the content of a script, style or template property
    };

    void read_microdata(const char *name, const char *const *attributes, Open &element)
    {
        if (attribute(attributes, "itemscope")) {
            const QStringList types = split_on_whitespace(attribute(attributes, "itemtype").value_or(QString()));
            const bool recipe = std::ranges::any_of(
                types, [](const QString &type) { return type.endsWith(u"/Recipe", Qt::CaseInsensitive); });
            element.scope = NO_ITEM;
            if (recipe) {
                element.scope = int(items_.size());
                items_.emplace_back();
            }
            return; // a nested item's own itemprop belongs to no Recipe
        }
        if (element.scope == NO_ITEM)
            return;
        const std::optional<QString> itemprop = attribute(attributes, "itemprop");
        if (!itemprop)
            return;
        const std::size_t item_index = std::size_t(element.scope);
        for (const QString &property : split_on_whitespace(*itemprop)) {
            Item &item = items_[item_index];
            QStringList *list = nullptr;
            Field field = Field::Name;
            if (property == u"name" && !item.has_name) {
                item.has_name = true;
            } else if (property == u"recipeYield") {
                list = &item.data.yields;
                field = Field::Yield;
            } else if (property == u"recipeIngredient") {
                list = &item.data.ingredient_lines;
                field = Field::Ingredient;
            } else if (property == u"ingredients") {
                list = &item.old_ingredients;
                field = Field::OldIngredient;
            } else {
                continue;
            }
            qsizetype index = 0;
            if (list) {
                index = list->size();
                list->push_back(QString());
            }
            element.targets.push_back({item_index, field, index});
        }
        if (element.targets.empty())
            return;
        if (named(name, "meta") || named(name, "data") || named(name, "meter")) {
            const char *which = named(name, "meta") ? "content" : "value";
            const QString value = one_line(attribute(attributes, which).value_or(QString()));
            fill(element.targets, value);
            element.targets.clear();
            return;
        }
        element.text_value = true;
        if (hides_text(name))
            element.own_text.emplace();
    }

    void set_value(Open &element, QByteArrayView text)
    {
        QString value;
        if (text.size() <= value_budget_) {
            value_budget_ -= text.size();
            value = one_line(QString::fromUtf8(text));
        }
        fill(element.targets, value);
    }

    void fill(const std::vector<Target> &targets, const QString &value)
    {
        for (const Target &target : targets) {
            RecipeData &data = items_[target.item].data;
            switch (target.field) {
            case Field::Name:
                data.name = value;
                break;
            case Field::Yield:
                data.yields[target.index] = value;
                break;
            case Field::Ingredient:
                data.ingredient_lines[target.index] = value;
                break;
            case Field::OldIngredient:
                items_[target.item].old_ingredients[target.index] = value;
                break;
            }
        }
    }

    PageContent content_;
    TextCollector text_;
    std::vector<Open> open_;
    std::vector<Item> items_;
    qsizetype value_budget_;
    bool title_seen_ = false;
};

class MarkupText final : public HtmlEvents {
public:
    void start_element(const char *name, const char *const * /*attributes*/) override { text_.start(name); }
    void end_element() override { text_.end(); }
    void text(QByteArrayView utf8) override { text_.text(utf8); }
    QString result() { return QString::fromUtf8(text_.collected()); }

private:
    TextCollector text_;
};

} // namespace

PageContent read_page_content(QByteArrayView tidy_markup, const Cancellation &cancel)
{
    PageScanner scanner(tidy_markup.size());
    HtmlEventParser parser;
    parser.parse(tidy_markup, scanner, cancel);
    return scanner.finish();
}

struct MarkupTextReader::Parser {
    HtmlEventParser parser;
};

MarkupTextReader::MarkupTextReader()
    : parser_(std::make_unique<Parser>())
{ }

MarkupTextReader::~MarkupTextReader() = default;

QString MarkupTextReader::text(QStringView markup, const Cancellation &cancel)
{
    MarkupText sink;
    parser_->parser.parse(tidy_markup(clean_utf8(markup), cancel), sink, cancel);
    return sink.result();
}

} // namespace recipe

#include "page_content.h"

#include "direction_lines.h"
#include "html_events.h"
#include "instruction_steps.h"
#include "markup_tidy.h"
#include "page_encoding.h"
#include "page_text.h"
#include "unicode_text.h"
#include "web_address.h"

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

enum class Break { None, Space, Line };

// What the edges of an element put in its text: table cells part words, line breaks and block
// elements end a line.
Break break_of(const char *name)
{
    static constexpr std::array<std::string_view, 17> lines{"br", "p",       "div",     "li",     "ul",    "ol",
                                                            "tr", "h1",      "h2",      "h3",     "h4",    "h5",
                                                            "h6", "section", "article", "header", "footer"};
    if (named(name, "td") || named(name, "th"))
        return Break::Space;
    return std::ranges::find(lines, std::string_view(name)) != lines.end() ? Break::Line : Break::None;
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

// The text the elements report, with breaks, and nothing from hidden elements.
class TextCollector {
public:
    // In a page's markup a line break in the text is only a space; in a value from recipe data it
    // ends a line, as the author wrote it.
    enum class TextBreaks { Space, Line };

    explicit TextCollector(TextBreaks text_breaks)
        : text_breaks_(text_breaks)
    { }

    void start(const char *name)
    {
        if (hidden_ == 0)
            add_break(break_of(name));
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
        if (hidden_ == 0)
            add_break(break_of(name));
    }

    void text(QByteArrayView utf8)
    {
        if (hidden_ > 0)
            return;
        const qsizetype from = text_.size();
        text_ += utf8;
        if (text_breaks_ == TextBreaks::Space)
            for (char *c = text_.data() + from, *end = text_.data() + text_.size(); c != end; ++c)
                if (*c == '\n' || *c == '\r')
                    *c = ' ';
    }

    bool hidden() const { return hidden_ > 0; }
    QByteArray &collected() { return text_; }

private:
    void add_break(Break kind)
    {
        if (kind == Break::Line)
            text_ += '\n';
        else if (kind == Break::Space)
            text_ += ' ';
    }

    QByteArray text_;
    TextBreaks text_breaks_;
    int hidden_ = 0;
    // libxml2 keeps element names in its dictionary for the whole parse.
    std::vector<const char *> names_;
};

enum class Field { Name, Yield, Ingredient, OldIngredient, Description };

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
    QStringList descriptions;
    std::vector<QStringList> steps; // those of each recipeInstructions element
    bool has_name = false;
};

// Where a recipeInstructions element puts its steps, and what it needs to find its list items.
struct StepsTarget {
    std::size_t item;
    std::size_t slot; // in Item::steps
    std::size_t first_mark; // the first list item mark inside the element
    int list_depth; // the list items open at its start, itself included
};

// Where a list item starts or ends in the collected text, and how many list items are open
// around it.
struct ListMark {
    qsizetype offset;
    int depth;
    bool start;
};

class PageScanner final : public HtmlEvents {
public:
    explicit PageScanner(qsizetype value_budget)
        : value_budget_(value_budget)
    { }

    void start_element(const char *name, const char *const *attributes) override
    {
        const int scope = open_.empty() ? NO_ITEM : open_.back().scope;
        const int steps_of = open_.empty() ? NO_ITEM : open_.back().steps_of;
        const int step_item = open_.empty() ? NO_STEP_ITEM : open_.back().step_item;
        const bool inert = text_.hidden(); // inside script, style or template
        text_.start(name);
        Open element;
        element.text_start = text_.collected().size();
        element.scope = scope;
        element.steps_of = steps_of;
        element.step_item = step_item;
        if (named(name, "li") && !inert) {
            element.list_item = true;
            if (open_steps_ > 0)
                marks_.push_back({element.text_start, list_depth_, true});
            ++list_depth_;
        }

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
        if (!inert) {
            read_page_link(name, attributes);
            read_microdata(name, attributes, element);
        }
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
        if (element.text_of_step != NO_STEP_ITEM && !open_[std::size_t(element.text_of_step)].step_text)
            open_[std::size_t(element.text_of_step)].step_text = std::pair{element.text_start, text.size()};
        if (element.steps) {
            read_steps(element);
            if (--open_steps_ == 0)
                marks_.clear();
        }
        if (element.list_item) {
            --list_depth_;
            if (open_steps_ > 0)
                marks_.push_back({text.size(), list_depth_, false});
        }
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
            item.descriptions.removeAll(QString());
            data.description = item.descriptions.value(0);
            for (QStringList &steps : item.steps)
                data.directions += std::move(steps);
            content_.microdata_recipes.push_back(std::move(data));
        }
        content_.link = canonical_link_.isEmpty() ? og_url_ : canonical_link_;
        return std::move(content_);
    }

private:
    static constexpr int NO_ITEM = -1;
    static constexpr int NO_STEP_ITEM = -1;

    struct Open {
        qsizetype text_start = 0;
        int scope = NO_ITEM; // the Recipe item whose properties the children are, or NO_ITEM
        int steps_of = NO_ITEM; // the Recipe item whose recipeInstructions element holds this one
        std::optional<std::size_t> json_block;
        bool title = false;
        bool list_item = false; // an li counted in list_depth_
        bool text_value = false; // its text is the value of properties
        std::vector<Target> targets;
        std::optional<StepsTarget> steps; // it is a recipeInstructions element
        // A step that is an item of its own: where it is in open_, for the elements inside it; and
        // where the text of its first text property lies in the collected text.
        int step_item = NO_STEP_ITEM;
        int text_of_step = NO_STEP_ITEM; // the step item whose text property this is
        std::optional<std::pair<qsizetype, qsizetype>> step_text;
        std::optional<QByteArray> own_text; // the content of a script, style or template property
    };

    static QString web_link(const std::optional<QString> &text)
    {
        return text && is_web_address(*text) ? trimmed(*text) : QString();
    }

    void read_page_link(const char *name, const char *const *attributes)
    {
        if (canonical_link_.isEmpty() && named(name, "link")) {
            const QStringList relations = split_on_whitespace(attribute(attributes, "rel").value_or(QString()));
            if (std::ranges::any_of(relations, [](const QString &relation) {
                    return relation.compare(u"canonical", Qt::CaseInsensitive) == 0;
                }))
                canonical_link_ = web_link(attribute(attributes, "href"));
        } else if (og_url_.isEmpty() && named(name, "meta")) {
            const std::optional<QString> property = attribute(attributes, "property");
            if (property && trimmed(*property) == u"og:url")
                og_url_ = web_link(attribute(attributes, "content"));
        }
    }

    void read_microdata(const char *name, const char *const *attributes, Open &element)
    {
        if (attribute(attributes, "itemscope")) {
            // A step may be an item of its own (a HowToStep) that is the recipe's property.
            if (element.scope != NO_ITEM) {
                const std::optional<QString> itemprop = attribute(attributes, "itemprop");
                if (itemprop && split_on_whitespace(*itemprop).contains(u"recipeInstructions"))
                    start_steps(name, attributes, std::size_t(element.scope), element);
            }
            element.step_item = element.steps ? int(open_.size()) : NO_STEP_ITEM;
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
        const std::optional<QString> itemprop = attribute(attributes, "itemprop");
        if (!itemprop)
            return;
        if (element.step_item != NO_STEP_ITEM && split_on_whitespace(*itemprop).contains(u"text"))
            element.text_of_step = element.step_item;
        if (element.scope == NO_ITEM)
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
            } else if (property == u"description") {
                list = &item.descriptions;
                field = Field::Description;
            } else {
                if (property == u"recipeInstructions")
                    start_steps(name, attributes, item_index, element);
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

    // A recipeInstructions element of the item starts: a value element gives its steps at once,
    // another collects them until it ends. Inside another of the item's recipeInstructions
    // elements it is part of that one's text.
    void start_steps(const char *name, const char *const *attributes, std::size_t item, Open &element)
    {
        if (element.steps_of == int(item) || element.steps || hides_text(name))
            return;
        std::vector<QStringList> &slots = items_[item].steps;
        if (named(name, "meta") || named(name, "data") || named(name, "meter")) {
            const char *which = named(name, "meta") ? "content" : "value";
            QStringList steps;
            append_steps(attribute(attributes, which).value_or(QString()), steps);
            slots.push_back(std::move(steps));
            return;
        }
        element.steps = StepsTarget{item, slots.size(), marks_.size(), list_depth_};
        element.steps_of = int(item);
        slots.emplace_back();
        ++open_steps_;
    }

    // The steps of a recipeInstructions element that ends: a step item's text property cut into
    // lines; else each outermost list item's text; else its text cut into lines. The text and the
    // marks read count against the value budget.
    void read_steps(const Open &element)
    {
        const StepsTarget &target = *element.steps;
        const QByteArray &text = text_.collected();
        QStringList &steps = items_[target.item].steps[target.slot];
        if (element.step_text) {
            const auto [from, to] = *element.step_text;
            if (to - from <= value_budget_) {
                value_budget_ -= to - from;
                append_steps(QString::fromUtf8(QByteArrayView(text).sliced(from, to - from)), steps);
            }
            return;
        }
        const qsizetype text_start = element.text_start;
        const qsizetype cost = text.size() - text_start + qsizetype(marks_.size() - target.first_mark);
        if (cost > value_budget_)
            return;
        value_budget_ -= cost;
        bool listed = false;
        qsizetype item_start = 0;
        for (std::size_t k = target.first_mark; k < marks_.size(); ++k) {
            const ListMark &mark = marks_[k];
            if (mark.depth != target.list_depth)
                continue;
            if (mark.start) {
                listed = true;
                item_start = mark.offset;
                continue;
            }
            const QByteArrayView item = QByteArrayView(text).sliced(item_start, mark.offset - item_start);
            QString step = step_text(one_line(QString::fromUtf8(item)));
            if (!step.isEmpty())
                steps.push_back(std::move(step));
        }
        if (!listed)
            append_steps(QString::fromUtf8(QByteArrayView(text).sliced(text_start)), steps);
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
            case Field::Description:
                items_[target.item].descriptions[target.index] = value;
                break;
            }
        }
    }

    PageContent content_;
    TextCollector text_{TextCollector::TextBreaks::Space};
    std::vector<Open> open_;
    std::vector<Item> items_;
    // The list items' edges, kept while a recipeInstructions element is open.
    std::vector<ListMark> marks_;
    int open_steps_ = 0; // recipeInstructions elements open
    int list_depth_ = 0; // li elements open
    qsizetype value_budget_;
    QString canonical_link_;
    QString og_url_;
    bool title_seen_ = false;
};

class MarkupText final : public HtmlEvents {
public:
    void start_element(const char *name, const char *const * /*attributes*/) override { text_.start(name); }
    void end_element() override { text_.end(); }
    void text(QByteArrayView utf8) override { text_.text(utf8); }
    QString result() { return QString::fromUtf8(text_.collected()); }

private:
    TextCollector text_{TextCollector::TextBreaks::Line};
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

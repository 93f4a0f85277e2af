// RecipeScalerApp built and laid out, the operations that show things in it and the helpers its
// commands share; the commands themselves are in the *_commands.cpp files.
#include "recipe_scaler_app.h"

#include "app_constants.h"
#include "collection_reading.h"
#include "guarded_application.h"
#include "input_error.h"
#include "open_collection.h"
#include "recipe_list.h"
#include "recipe_search_field.h"
#include "scale_inputs.h"
#include "splitter_memory.h"
#include "steps_edit.h"
#include "user_dialogs.h"
#include "web_address.h"
#include "widget_sizes.h"
#include "window_fonts.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <limits>

namespace recipe {

namespace {

// A cell of a grid with padding around the widget and, unless it fills the cell, the edge it
// keeps to.
QLayout *padded(QWidget *widget, QMargins padding, Qt::Alignment alignment = {})
{
    auto *cell = new QVBoxLayout;
    cell->setContentsMargins(padding);
    cell->setSpacing(0);
    cell->addWidget(widget, 0, alignment);
    return cell;
}

QGridLayout *frame_grid(QWidget *frame, int inner_padding)
{
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(inner_padding, inner_padding, inner_padding, inner_padding);
    grid->setSpacing(0);
    return grid;
}

// A label that names `field` to screen readers (and moves the focus to it on a mnemonic).
QLabel *label_for(QWidget *field, const QString &text)
{
    auto *label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

QLineEdit *entry(const QString &object_name, const QString &text = {})
{
    auto *line = new QLineEdit;
    // QLineEdit cuts text at 32767 characters by default; a longer stored name would then be
    // saved as another recipe.
    line->setMaxLength(std::numeric_limits<int>::max());
    line->setText(text);
    line->setObjectName(object_name);
    return line;
}

} // namespace

RecipeScalerApp::RecipeScalerApp(const QString &recipe_file, UserDialogs &dialogs,
                                 std::chrono::milliseconds store_lock_timeout)
    : RecipeScalerApp(StoreLocation{recipe_file, MissingFolder::fail}, dialogs, store_lock_timeout)
{ }

RecipeScalerApp::RecipeScalerApp(const StoreLocation &store_location, UserDialogs &dialogs,
                                 std::chrono::milliseconds store_lock_timeout)
    : dialogs(dialogs)
    , collection(new OpenCollection(store_location, store_lock_timeout, this))
{
    setWindowTitle(APP_TITLE);
    resize(980, 700);
    setMinimumSize(900, 620);
    connect(collection, &OpenCollection::loaded, this, [this] { run_guarded([this] { on_collection_loaded(); }); });
    connect(collection, &OpenCollection::changed_on_disk, this,
            [this] { run_guarded([this] { on_collection_changed_on_disk(); }); });
    connect(collection, &OpenCollection::found_unreadable, this,
            [this] { run_guarded([this] { on_collection_found_unreadable(); }); });
    collection->start_loading();
    current_recipe_name.reset();
    history = new QUndoStack(this);
    connect(history, &QUndoStack::indexChanged, this, [this] { update_commands(); });
    build_actions();
    build_ui();
    connect(collection, &OpenCollection::ingredients_read, this,
            [this] { run_guarded([this] { on_ingredients_read(); }); });
    connect(recipe_search, &RecipeSearchField::about_to_search, this,
            [this] { run_guarded([this] { on_search_wanted(); }); });
    update_commands();
}

RecipeScalerApp::~RecipeScalerApp()
{
    // The history goes with the window's children, and its clearing would report to this object.
    history->disconnect(this);
    // The table's viewport goes with the window's children, after this object's own part.
    if (tree) {
        tree->viewport()->removeEventFilter(this);
        tree->header()->viewport()->removeEventFilter(this);
    }
}

QPushButton *RecipeScalerApp::command_button(const QString &text, Command command)
{
    auto *push = new QPushButton(text);
    // Return presses the focused button, as Space does; outside a dialog that takes auto-default.
    push->setAutoDefault(true);
    QAction *triggered = action(command);
    connect(push, &QPushButton::clicked, triggered, &QAction::trigger);
    connect(triggered, &QAction::enabledChanged, push, &QWidget::setEnabled);
    push->setEnabled(triggered->isEnabled());
    return push;
}

void RecipeScalerApp::build_ui()
{
    auto *central = new QWidget;
    setCentralWidget(central);
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    // Left: the saved recipes, the field that searches them and the buttons that act on the list.
    auto *left = new QWidget;
    auto *left_grid = frame_grid(left, 12);
    left_grid->setRowStretch(2, 1);
    grid->addWidget(left, 0, 0);

    auto *saved_label = new QLabel(tr("Saved Recipes"));
    saved_label->setFont(heading_font(12));
    left_grid->addLayout(padded(saved_label, {0, 0, 0, 8}, Qt::AlignLeft), 0, 0);

    recipe_list = new RecipeList;
    recipe_list->setObjectName(QStringLiteral("recipe_list"));
    // Item views take no name from a label; the list, the table and the output panel are named here.
    recipe_list->setAccessibleName(tr("Saved Recipes"));
    connect(recipe_list, &RecipeList::picked, this, [this] { run_guarded([this] { on_recipe_select(); }); });
    recipe_list->installEventFilter(this); // Delete asks to delete

    // As wide as the list, which sets the column's width.
    recipe_search = new RecipeSearchField(*recipe_list);
    recipe_search->setObjectName(QStringLiteral("recipe_search"));
    recipe_search->setAccessibleName(tr("Search recipes"));
    left_grid->addLayout(padded(recipe_search, {0, 0, 0, 6}), 1, 0);
    left_grid->addWidget(recipe_list, 2, 0, Qt::AlignHCenter);
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        recipe_search->setFocus(Qt::ShortcutFocusReason);
        recipe_search->selectAll();
    });

    auto *list_buttons = new QGridLayout;
    list_buttons->setSpacing(0);
    list_buttons->setContentsMargins(0, 10, 0, 0);
    list_buttons->setColumnStretch(0, 1);
    list_buttons->setColumnStretch(1, 1);
    list_buttons->addLayout(padded(command_button(tr("New Recipe"), Command::NewRecipe), {0, 3, 5, 3}), 0, 0);
    list_buttons->addLayout(padded(command_button(tr("Delete"), Command::DeleteRecipe), {5, 3, 0, 3}), 0, 1);
    list_buttons->addLayout(padded(command_button(tr("Import TXT"), Command::ImportText), {0, 3, 5, 3}), 1, 0);
    list_buttons->addLayout(padded(command_button(tr("Export TXT"), Command::ExportText), {5, 3, 0, 3}), 1, 1);
    list_buttons->addLayout(padded(command_button(tr("Import Web\u2026"), Command::ImportWeb), {0, 3, 0, 3}), 2, 0, 1,
                            2);
    left_grid->addLayout(list_buttons, 3, 0);

    // Right: the editor, the ingredient table and the output.
    auto *right = new QWidget;
    auto *right_grid = frame_grid(right, 12);
    right_grid->setColumnStretch(0, 1);
    right_grid->setRowStretch(4, 1);
    grid->addWidget(right, 0, 1);

    auto *title = new QLabel(APP_TITLE);
    title->setFont(heading_font(15));
    right_grid->addWidget(title, 0, 0, Qt::AlignLeft);

    auto *details = new QGroupBox(tr("Recipe Details"));
    auto *details_grid = frame_grid(details, 12);
    for (int column = 0; column < 4; ++column)
        details_grid->setColumnStretch(column, 1);
    right_grid->addLayout(padded(details, {0, 10, 0, 10}), 1, 0);

    recipe_name_var = entry(QStringLiteral("recipe_name_var"));
    original_servings_var = entry(QStringLiteral("original_servings_var"), QStringLiteral("4"));
    people_eating_var = entry(QStringLiteral("people_eating_var"), QStringLiteral("4"));
    details_grid->addWidget(label_for(recipe_name_var, tr("Recipe Name")), 0, 0, Qt::AlignLeft);
    details_grid->addLayout(padded(recipe_name_var, {0, 0, 10, 8}), 1, 0, 1, 2);
    details_grid->addWidget(label_for(original_servings_var, tr("Original Servings")), 0, 2, Qt::AlignLeft);
    details_grid->addLayout(padded(original_servings_var, {0, 0, 10, 8}), 1, 2);
    QLabel *people_eating_label = label_for(people_eating_var, tr("People Eating"));
    details_grid->addWidget(people_eating_label, 0, 3, Qt::AlignLeft);
    details_grid->addLayout(padded(people_eating_var, {0, 0, 0, 8}), 1, 3);

    auto *actions = new QGridLayout;
    actions->setSpacing(0);
    const std::pair<QString, Command> action_buttons[] = {
        {tr("Add Ingredient"), Command::AddIngredient},       {tr("Remove Selected"), Command::RemoveSelected},
        {tr("Estimate Servings"), Command::EstimateServings}, {tr("Save Recipe"), Command::SaveRecipe},
        {tr("Scale Recipe"), Command::ScaleRecipe},
    };
    for (int column = 0; column < 5; ++column) {
        actions->setColumnStretch(column, 1);
        const int left_pad = column == 0 ? 0 : 5;
        const int right_pad = column == 4 ? 0 : 5;
        const auto &[text, command] = action_buttons[column];
        actions->addLayout(padded(command_button(text, command), {left_pad, 0, right_pad, 0}), 0, column);
    }
    details_grid->addLayout(actions, 3, 0, 1, 6);

    tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("tree"));
    // "Scale by" beside the servings fields, "Measures" beside it, and the line of the other ways'
    // inputs under them, which offers the table's ingredients.
    scale_inputs = new ScaleInputs(*tree, {people_eating_label, people_eating_var}, this);
    scale_inputs->place(*details_grid, 0, 4, 2, 6, people_eating_var);
    tree->setAccessibleName(tr("Ingredients"));
    tree->setColumnCount(3);
    tree->setHeaderLabels({tr("Ingredient"), tr("Amount"), tr("Unit")});
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->header()->setDefaultAlignment(Qt::AlignCenter);
    tree->header()->setSectionsMovable(false);
    tree->setColumnWidth(0, 320);
    tree->setColumnWidth(1, 100);
    tree->setColumnWidth(2, 140);
    // The line of inputs takes its height from the table, which keeps room for its heading and a
    // row at the smallest window.
    tree->setMinimumHeight(tree->header()->sizeHint().height() + text_height_for(tree, 1));
    tree->viewport()->installEventFilter(this);
    tree->header()->viewport()->installEventFilter(this);
    tree->installEventFilter(this); // Delete, F2 and Return on rows

    auto *output_frame = new QGroupBox(tr("Scaled Output"));
    auto *output_grid = frame_grid(output_frame, 12);
    output_grid->setRowStretch(0, 1);
    output_grid->setColumnStretch(0, 1);

    output_text = new QPlainTextEdit;
    output_text->setObjectName(QStringLiteral("output_text"));
    output_text->setAccessibleName(tr("Scaled Output"));
    output_text->setFont(output_font());
    output_text->setReadOnly(true);
    output_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    output_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the line is still broken, as a text widget wrapping by words does.
    output_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    output_text->setMinimumHeight(text_height_for(output_text, 12));
    output_grid->addWidget(output_text, 0, 0);

    // The table above the output and the directions and notes, which share the lower band. The
    // handles are the 12 pixels that kept the table and the output apart; a window made larger
    // gives the extra height to the table, as before.
    lower_splitter = new QSplitter(Qt::Horizontal);
    lower_splitter->setObjectName(QStringLiteral("lower_splitter"));
    lower_splitter->addWidget(output_frame);
    lower_splitter->addWidget(build_directions_and_notes());
    output_splitter = new QSplitter(Qt::Vertical);
    output_splitter->setObjectName(QStringLiteral("output_splitter"));
    output_splitter->addWidget(tree);
    output_splitter->addWidget(lower_splitter);
    output_splitter->setStretchFactor(0, 1);
    output_splitter->setStretchFactor(1, 0);
    for (QSplitter *splitter : {output_splitter, lower_splitter}) {
        splitter->setHandleWidth(12);
        splitter->setChildrenCollapsible(false);
    }
    right_grid->addWidget(output_splitter, 4, 0);
    restore_splitters();

    auto *bottom = new QGridLayout;
    bottom->setContentsMargins(0, 10, 0, 0);
    bottom->setColumnStretch(2, 1);
    bottom->addWidget(command_button(tr("Copy Output"), Command::CopyOutput), 0, 0, Qt::AlignLeft);
    // What is done with the output next: on paper or as a file to keep or send.
    bottom->addLayout(padded(command_button(tr("Print\u2026"), Command::Print), {10, 0, 0, 0}), 0, 1, Qt::AlignLeft);
    bottom->addLayout(padded(command_button(tr("Export PDF\u2026"), Command::ExportPdf), {10, 0, 0, 0}), 0, 2,
                      Qt::AlignLeft);
    right_grid->addLayout(bottom, 6, 0);

    // Ctrl+Z and its kin undo typing in a field while it has any (see eventFilter).
    for (QLineEdit *field :
         {static_cast<QLineEdit *>(recipe_search), recipe_name_var, original_servings_var, people_eating_var})
        field->installEventFilter(this);
}

QWidget *RecipeScalerApp::build_directions_and_notes()
{
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);

    // Tab moves on to the next field, as in the entries; the steps need no tab characters.
    const auto text_area = [](QPlainTextEdit *area, const QString &object_name, const QString &placeholder) {
        area->setObjectName(object_name);
        area->setPlaceholderText(placeholder);
        area->setTabChangesFocus(true);
        area->setMinimumWidth(text_width_for(area, 24));
        return area;
    };
    directions_text =
        text_area(new StepsEdit, QStringLiteral("directions_text"), tr("One step per line; the numbers are added"));
    notes_text = text_area(new QPlainTextEdit, QStringLiteral("notes_text"), QString());
    source_var = entry(QStringLiteral("source_var"));
    source_var->setPlaceholderText(tr("A link or where the recipe is from"));
    open_source_button = new QPushButton(tr("Open Link"));
    open_source_button->setObjectName(QStringLiteral("open_source_button"));
    open_source_button->setToolTip(tr("Opens the source in the web browser when it is a web link"));
    open_source_button->setEnabled(false);
    connect(source_var, &QLineEdit::textChanged, open_source_button,
            [this](const QString &text) { open_source_button->setEnabled(is_web_address(text)); });
    connect(open_source_button, &QPushButton::clicked, this, [this] { run_guarded([this] { open_source_link(); }); });

    grid->addWidget(label_for(directions_text, tr("Directions")), 0, 0, 1, 2, Qt::AlignLeft);
    grid->addLayout(padded(directions_text, {0, 2, 0, 8}), 1, 0, 1, 2);
    grid->addWidget(label_for(notes_text, tr("Notes")), 2, 0, 1, 2, Qt::AlignLeft);
    grid->addLayout(padded(notes_text, {0, 2, 0, 8}), 3, 0, 1, 2);
    grid->addWidget(label_for(source_var, tr("Source")), 4, 0, 1, 2, Qt::AlignLeft);
    grid->addLayout(padded(source_var, {0, 2, 6, 0}), 5, 0);
    grid->addLayout(padded(open_source_button, {0, 2, 0, 0}), 5, 1);
    // The steps take most of the height; notes are usually a line or two.
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 1);
    return panel;
}

void RecipeScalerApp::restore_splitters()
{
    remember_splitter_sizes(lower_splitter, QStringLiteral("lower_splitter"), {1, 1});
    remember_splitter_sizes(output_splitter, QStringLiteral("output_splitter"), {1, 1});
}

DirectionsAndNotes RecipeScalerApp::directions_and_notes() const
{
    return {directions_text->toPlainText(), notes_text->toPlainText(), source_var->text()};
}

void RecipeScalerApp::show_directions_and_notes(const DirectionsAndNotes &texts)
{
    directions_text->setPlainText(texts.directions);
    notes_text->setPlainText(texts.notes);
    source_var->setText(texts.source);
    source_var->setCursorPosition(0); // a long link shows its beginning
}

void RecipeScalerApp::refresh_recipe_list()
{
    recipe_list->show_names(collection->recipes());
    // Sorted afresh, the list has let go of the ingredient names.
    if (search_wanted && !recipe_list->has_ingredients())
        collection->read_ingredients(recipe_list->listed_names());
}

void RecipeScalerApp::set_output(const QString &text)
{
    // Read-only stops the user, not the program.
    output_text->setPlainText(text);
    output_shown = text;
}

bool RecipeScalerApp::eventFilter(QObject *watched, QEvent *event)
{
    // The keyboard does what the mouse and the buttons do. In the table: Delete removes the selected
    // rows, F2 and Return edit the first of them as a double click does. In the list: Delete asks to
    // delete the selected recipe. Taken before the views' own handling (Return would only report
    // the row as activated).
    if (event->type() == QEvent::KeyPress && (watched == tree || watched == recipe_list)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (key->matches(QKeySequence::Delete)) {
            run_guarded([this, watched] {
                if (watched == tree)
                    remove_selected_ingredient();
                else
                    delete_recipe();
            });
            return true;
        }
        if (watched == tree && plain &&
            (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            run_guarded([this] { edit_selected_ingredient(); });
            return true;
        }
    }

    // In a text field the undo keys undo its typing while it has any; once it has none, they go to
    // the window's history. Qt would give them to the field whenever it is editable (its
    // ShortcutOverride accepts Undo and Redo), so a field just loaded, with nothing to undo, would
    // swallow them. Ctrl+Y is not the platform's Redo everywhere, so the field's undo and redo are
    // called here for every key of the two commands.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *field = qobject_cast<QLineEdit *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (field && !field->isReadOnly()) {
            const QKeySequence pressed(key->keyCombination());
            const bool undo_key = action(Command::Undo)->shortcuts().contains(pressed);
            const bool redo_key = action(Command::Redo)->shortcuts().contains(pressed);
            if (undo_key || redo_key) {
                const bool field_takes_it = undo_key ? field->isUndoAvailable() : field->isRedoAvailable();
                if (event->type() == QEvent::ShortcutOverride) {
                    event->setAccepted(field_takes_it); // not accepted: the shortcut runs the command
                    return true;
                }
                if (field_takes_it) {
                    if (undo_key)
                        field->undo();
                    else
                        field->redo();
                }
                return true;
            }
        }
    }

    // Anywhere on the table, its heading row included.
    if (tree && (watched == tree->viewport() || watched == tree->header()->viewport()) &&
        event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The first click of the double click has already selected the row.
        run_guarded([this] { edit_selected_ingredient(); });
    }
    return QObject::eventFilter(watched, event);
}

void RecipeScalerApp::closeEvent(QCloseEvent *event)
{
    // A failure while asking must not keep the window from closing.
    bool may_close = true;
    run_guarded([this, &may_close] { may_close = editor_may_be_replaced(); });
    event->setAccepted(may_close);
    // A page still loading or being read would import into a closed window: it stops here.
    if (may_close)
        run_guarded([this] { cancel_page_import(); });
}

std::vector<IngredientRowTexts> RecipeScalerApp::table_rows() const
{
    std::vector<IngredientRowTexts> rows;
    const int count = tree->topLevelItemCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        rows.push_back({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

EditorValues RecipeScalerApp::editor_values() const
{
    return {recipe_name_var->text(), original_servings_var->text(), people_eating_var->text(), table_rows(),
            directions_and_notes()};
}

std::optional<ScaledOutput> RecipeScalerApp::scaled_output_or_show_error()
{
    try {
        return build_scaled_recipe(editor_values(), scale_inputs->request(), scale_inputs->measures(),
                                   [this](const QString &servings) { original_servings_var->setText(servings); });
    } catch (const InputError &failure) {
        show_error(failure.message());
        return std::nullopt;
    }
}

void RecipeScalerApp::show_information(const QString &text)
{
    dialogs.information(this, APP_TITLE, text);
}

void RecipeScalerApp::show_error(const QString &text)
{
    dialogs.error(this, APP_TITLE, text);
}

} // namespace recipe

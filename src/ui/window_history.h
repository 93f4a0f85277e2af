#pragma once

// The window's history, as the commands see it: one step per change to the collection or the table.
#include "recipe_change.h"
#include "recipe_scaler_app.h"

#include <QUndoCommand>

#include <optional>

namespace recipe {

// One step of the window's history. QUndoStack calls undo() and redo(); a step first checks that it
// still applies to what the window shows, and one that does not marks itself obsolete, so the stack
// drops it instead of moving past it.
class RecipeScalerApp::HistoryStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;

    // Whether undoing (or doing again) the step would change anything now.
    virtual bool applies_for_undo() const = 0;
    virtual bool applies_for_redo() const = 0;
};

// One command's change to the collection, recorded as one step of the history. Made before the
// command changes anything, it keeps the editor as it was; write() applies the change through the
// collection. When the recorder goes after a write (also one that failed: the collection then holds
// the change, which its next save writes), the step is recorded with the editor as the command
// left it. Undoing the step writes the change that takes it back, made on the recipes as the file
// held them just before (OpenCollection::apply).
class RecipeScalerApp::CollectionStepRecorder {
public:
    CollectionStepRecorder(RecipeScalerApp &window, QString step_text);
    ~CollectionStepRecorder();

    CollectionStepRecorder(const CollectionStepRecorder &) = delete;
    CollectionStepRecorder &operator=(const CollectionStepRecorder &) = delete;

    // Applies the change and writes it to the file as it is now, once per recorder; throws
    // StoreError. After the save that kept an unreadable store file aside, tells the user where it
    // went.
    void write(const RecipeChange &change);
    // The same for Save Recipe and Delete: false after the user has been told of a failed write.
    bool write_or_show_error(const RecipeChange &change);

private:
    RecipeScalerApp &window;
    QString text;
    EditorState before;
    std::optional<RecipeChange> written;
    RecipeChange undo;
};

// A name as the history's menu entries show it: a very long one is cut.
QString step_name(const QString &name);

} // namespace recipe

#pragma once

#include "user_dialogs.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

namespace recipe::testing {

enum class BoxKind { Information, Error, Question, Choice, About, Report };

struct ShownBox {
    BoxKind kind;
    QString title;
    QString text;
    QWidget *parent;
    // For a question or a choice, its buttons in order, the default one starred: "Yes|*No".
    QString buttons = {};
};

// A print preview the window asked for: its title and the document's text and title.
struct PrintPreview {
    QString title;
    QString document_title;
    QString text;
};

struct FileDialogCall {
    bool save; // false for the open dialog
    FileDialogRequest request;
};

// Answers every box and file dialog from scripted queues, without blocking, and records what the
// user would have seen, the links opened and the documents previewed for printing. An unscripted question, file dialog
// or text dialog fails the running test.
class ScriptedDialogs final : public UserDialogs {
public:
    void set_next_answer(bool yes) { answers_.push_back(yes); }
    void set_next_choice(Choice choice) { choices_.push_back(choice); }
    // nullopt: the user cancels the dialog.
    void set_next_file_name(std::optional<QString> path) { file_names_.push_back(std::move(path)); }
    // nullopt: the user cancels the dialog that picks files and folders.
    void set_next_paths(std::optional<QStringList> paths) { path_lists_.push_back(std::move(paths)); }
    // nullopt: the user cancels the text dialog.
    void set_next_text(std::optional<QString> text) { texts_.push_back(std::move(text)); }
    bool all_answers_used() const
    {
        return answers_.empty() && choices_.empty() && file_names_.empty() && texts_.empty() && path_lists_.empty();
    }

    // Runs while a box or file dialog is "open", to look at the window at that moment.
    std::function<void(const ShownBox &)> while_box_open;
    std::function<void(const FileDialogCall &)> while_file_dialog_open;

    QList<ShownBox> boxes;
    QList<FileDialogCall> file_dialogs;
    QList<TextRequest> text_dialogs;
    QStringList clipboard_writes;
    QList<QUrl> opened_links;
    QList<PrintPreview> print_previews;

    void information(QWidget *parent, const QString &title, const QString &text) override;
    void error(QWidget *parent, const QString &title, const QString &text) override;
    void about(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text, QuestionDefault default_answer) override;
    Choice choose(QWidget *parent, const ChoiceRequest &request) override;
    std::optional<QString> open_file(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> save_file(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QStringList> open_files_and_folders(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> ask_text(QWidget *parent, const TextRequest &request) override;
    void set_clipboard(const QString &text) override { clipboard_writes.append(text); }
    void report(QWidget *parent, const QString &title, const QString &text) override;
    bool open_link(const QUrl &link) override
    {
        opened_links.append(link);
        return true;
    }
    void print_preview(QWidget *parent, const QString &title, const QTextDocument &document) override;

private:
    void show(BoxKind kind, QWidget *parent, const QString &title, const QString &text, const QString &buttons = {});
    std::optional<QString> choose_file(bool save, const FileDialogRequest &request);

    std::deque<bool> answers_;
    std::deque<Choice> choices_;
    std::deque<std::optional<QString>> file_names_;
    std::deque<std::optional<QString>> texts_;
    std::deque<std::optional<QStringList>> path_lists_;
};

const char *kind_name(BoxKind kind);
const char *choice_name(Choice choice);

} // namespace recipe::testing

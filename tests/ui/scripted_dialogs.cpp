/*
 * Answers the app's dialog requests in UI tests from scripted queues. Each call records what the
 * app asked for in a public list (boxes, file_dialogs, text_dialogs, print_previews). Where an
 * answer is needed, it takes the next one from a queue the test filled beforehand, first in, first
 * out. Message boxes of every kind go through show, which also runs the optional while_box_open
 * hook, and file dialogs run while_file_dialog_open the same way, so a test can read the window
 * while the dialog is up. An empty queue fails the running test through QTest::qFail and returns
 * false, Choice::cancel or std::nullopt.
 */
#include "scripted_dialogs.h"

#include <QTest>
#include <QTextDocument>

namespace recipe::testing {

// The "?" fallback covers a value outside the listed enumerators, which the switch does not
// handle.
const char *kind_name(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Information:
        return "information";
    case BoxKind::Error:
        return "error";
    case BoxKind::Question:
        return "question";
    case BoxKind::Choice:
        return "choice";
    case BoxKind::About:
        return "about";
    case BoxKind::Report:
        return "report";
    }
    return "?";
}

// These labels become button text in choose, so the buttons string holds Keep Both with its space.
const char *choice_name(Choice choice)
{
    switch (choice) {
    case Choice::save:
        return "Save";
    case Choice::discard:
        return "Discard";
    case Choice::replace:
        return "Replace";
    case Choice::keep_both:
        return "Keep Both";
    case Choice::cancel:
        return "Cancel";
    }
    return "?";
}

// The box is appended before the hook runs, so inside while_box_open, boxes.constLast() is this
// box and boxes.size() already counts it.
void ScriptedDialogs::show(BoxKind kind, QWidget *parent, const QString &title, const QString &text,
                           const QString &buttons)
{
    boxes.append({kind, title, text, parent, buttons});
    if (while_box_open)
        while_box_open(boxes.constLast());
}

void ScriptedDialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    show(BoxKind::Information, parent, title, text);
}

void ScriptedDialogs::error(QWidget *parent, const QString &title, const QString &text)
{
    show(BoxKind::Error, parent, title, text);
}

void ScriptedDialogs::about(QWidget *parent, const QString &title, const QString &text)
{
    show(BoxKind::About, parent, title, text);
}

bool ScriptedDialogs::question(QWidget *parent, const QString &title, const QString &text,
                               QuestionDefault default_answer)
{
    // A leading asterisk marks the default button, so a yes default gives *Yes|No.
    show(BoxKind::Question, parent, title, text,
         default_answer == QuestionDefault::yes ? QStringLiteral("*Yes|No") : QStringLiteral("Yes|*No"));
    // qFail records the failure and returns, so the app still gets false and carries on as if No
    // was answered.
    if (answers_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

Choice ScriptedDialogs::choose(QWidget *parent, const ChoiceRequest &request)
{
    QStringList buttons;
    // For the choices save, discard and cancel, with save as the default, the string is
    // *Save|Discard|Cancel.
    for (const Choice choice : request.choices)
        buttons.append((choice == request.default_choice ? QStringLiteral("*") : QString()) +
                       QString::fromLatin1(choice_name(choice)));
    show(BoxKind::Choice, parent, request.title, request.text, buttons.join(u'|'));
    if (choices_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted choice: ") + request.text), __FILE__, __LINE__);
        return Choice::cancel;
    }
    const Choice choice = choices_.front();
    choices_.pop_front();
    // A scripted answer that the request did not offer fails the test but is still returned to the
    // app.
    if (!request.choices.contains(choice))
        QTest::qFail(qPrintable(QStringLiteral("scripted choice not offered: ") + request.text), __FILE__, __LINE__);
    return choice;
}

// Shared by open_file and save_file, which differ only in the save flag. The hook runs before the
// queue check, so it fires even for an unscripted dialog.
std::optional<QString> ScriptedDialogs::choose_file(bool save, const FileDialogRequest &request)
{
    file_dialogs.append({save, request});
    if (while_file_dialog_open)
        while_file_dialog_open(file_dialogs.constLast());
    if (file_names_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted file dialog: ") + request.title), __FILE__, __LINE__);
        return std::nullopt;
    }
    // A queued std::nullopt comes back as a cancelled dialog without failing the test.
    const std::optional<QString> answer = file_names_.front();
    file_names_.pop_front();
    // Copied on purpose: GCC 12 at -O2 reports a movable optional here as maybe-uninitialized.
    return answer; // NOLINT(performance-no-automatic-move)
}

// Logged as a non-save entry in the same file_dialogs list that open_file uses, so tests see both
// in call order.
std::optional<QStringList> ScriptedDialogs::open_files_and_folders(QWidget *, const FileDialogRequest &request)
{
    file_dialogs.append({false, request});
    if (while_file_dialog_open)
        while_file_dialog_open(file_dialogs.constLast());
    if (path_lists_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted file dialog: ") + request.title), __FILE__, __LINE__);
        return std::nullopt;
    }
    std::optional<QStringList> answer = std::move(path_lists_.front());
    path_lists_.pop_front();
    return answer;
}

void ScriptedDialogs::report(QWidget *parent, const QString &title, const QString &text)
{
    show(BoxKind::Report, parent, title, text);
}

// There is nothing to answer here, so no queue and no failure: only the title, the document's
// title metadata and its plain text are kept.
void ScriptedDialogs::print_preview(QWidget *, const QString &title, const QTextDocument &document)
{
    print_previews.append({title, document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()});
}

std::optional<QString> ScriptedDialogs::open_file(QWidget *, const FileDialogRequest &request)
{
    return choose_file(false, request);
}

std::optional<QString> ScriptedDialogs::save_file(QWidget *, const FileDialogRequest &request)
{
    return choose_file(true, request);
}

std::optional<QString> ScriptedDialogs::ask_text(QWidget *, const TextRequest &request)
{
    // Recorded before the queue check, like the other dialogs, but no open-dialog hook runs.
    text_dialogs.append(request);
    if (texts_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted text dialog: ") + request.title), __FILE__, __LINE__);
        return std::nullopt;
    }
    const std::optional<QString> answer = texts_.front();
    texts_.pop_front();
    return answer; // NOLINT(performance-no-automatic-move): see choose_file
}

} // namespace recipe::testing

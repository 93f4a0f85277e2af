#include "splitter_memory.h"

#include <QEvent>
#include <QSettings>
#include <QSplitter>

namespace recipe {

namespace {

QString settings_key(const QString &key)
{
    return QStringLiteral("window/") + key;
}

// The splitter's room shared out in the proportions given. Sizes that do not add up to the room
// are not scaled: the splitter gives the difference to its stretching widgets.
QList<int> proportional_sizes(const QSplitter &splitter, const QList<int> &proportions)
{
    const int extent = splitter.orientation() == Qt::Horizontal ? splitter.width() : splitter.height();
    const int room = extent - splitter.handleWidth() * int(proportions.size() - 1);
    qint64 total = 0;
    for (const int part : proportions)
        total += part;
    QList<int> sizes;
    for (const int part : proportions)
        sizes.push_back(total > 0 ? int(qint64(room) * part / total) : 0);
    return sizes;
}

// Sizes set before the splitter is laid out would be stretched afterwards; they are set once it
// is shown, at its real size.
class FirstShow final : public QObject {
public:
    FirstShow(QSplitter *splitter, QString key, QList<int> initial)
        : QObject(splitter)
        , key_(std::move(key))
        , initial_(std::move(initial))
    {
        splitter->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *splitter = static_cast<QSplitter *>(watched);
            const QByteArray kept = QSettings().value(settings_key(key_)).toByteArray();
            if (kept.isEmpty() || !splitter->restoreState(kept))
                splitter->setSizes(proportional_sizes(*splitter, initial_));
            splitter->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString key_;
    QList<int> initial_;
};

} // namespace

void remember_splitter_sizes(QSplitter *splitter, const QString &key, const QList<int> &initial)
{
    new FirstShow(splitter, key, initial);
    // Only the user's drags: the sizes a resized window gives the splitter are not a choice.
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter,
                     [splitter, key] { QSettings().setValue(settings_key(key), splitter->saveState()); });
}

} // namespace recipe

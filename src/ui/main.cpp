// The program's entry: one window, its store found at start-up, the desktop's real dialogs, and the
// files given on the command line imported into it.
#include "recipe_scaler_app.h"

#include "guarded_application.h"
#include "platform_setup.h"
#include "qt_user_dialogs.h"
#include "store_location.h"

#include <QStandardPaths>
#include <QTimer>

int main(int argc, char *argv[])
{
    recipe::GuardedApplication application(argc, argv);
    // These name the user's data folder (~/.local/share/pellimor/recipe-scaler on Linux). The
    // desktop file name, the application id that the install rules give the desktop entry, the
    // icon and the metainfo, ties the window to its menu entry and icon.
    QCoreApplication::setOrganizationName(QStringLiteral("pellimor"));
    QCoreApplication::setApplicationName(QStringLiteral("recipe-scaler"));
    QGuiApplication::setDesktopFileName(QStringLiteral(RECIPE_SCALER_APP_ID));
    recipe::declare_dpi_awareness();
    recipe::select_plain_style();

    recipe::QtUserDialogs dialogs;
    const recipe::StoreLocation store = recipe::choose_store_location(
        QCoreApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    recipe::RecipeScalerApp window(store, dialogs);
    window.show();
    // Files a file manager opens with the program (the desktop entry's %F) are imported as Import
    // Collection imports them, once the window is up.
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] {
            recipe::run_guarded([&window, &files] { window.import_collection_paths(files); });
        });
    return QApplication::exec();
}

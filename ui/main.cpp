// Veltra: the program body.
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/App.h"
#include "app/CalcFiles.h"
#include "app/Form1.h"
#include "app/UserData.h"
#include "core/FileSystem.h"
#include "ui/AppView.h"
#include "ui/QtServices.h"
#include "ui/ReportView.h"
#include "ui/TermSignal.h"

namespace {

constexpr const char *kUsage =
    "Использование: veltra [--help | --version] [ФАЙЛ.vcalc]\n"
    "Veltra — инженерный калькулятор конструктора котельного оборудования.\n"
    "\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию и выйти\n"
    "  ФАЙЛ.vcalc     открыть сохраненный расчет в его окне\n"
    "\n"
    "Программа читает и пишет таблицы в папке, из которой запущена, если в ней есть\n"
    "папка tabl. Иначе она работает в папке пользователя ";
constexpr const char *kUsageEnd =
    ": при первом запуске создаёт её\n"
    "и копирует туда таблицы из установки, при следующих добавляет только новые\n"
    "файлы и не трогает изменённые пользователем.\n"
    "\n"
    "При выходе данные всех окон сохраняются в папке, где работает программа\n"
    "(session.txt), и возвращаются при следующем запуске.\n";

}  // namespace

int main(int argc, char *argv[]) {
    // Answered without a display: before the application object.
    std::string calcFile;
    for (const std::string &arg : veltra::ProgramArguments(argc, argv)) {
        if (arg == "--version" || arg == "-v") {
            std::printf("Veltra %s\n", VELTRA_VERSION);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(veltra::UserDataFolderNote(), stdout);
            std::fputs(kUsageEnd, stdout);
            return 0;
        }
        // Named from where the program was started, before it moves.
        if (!arg.empty() && arg[0] != '-' && calcFile.empty())
            calcFile = veltra::JoinPath(veltra::WorkingFolder(), arg);
    }
    // The working directory: where the program was started when it holds the
    // tables, the user's own copy of the installed data otherwise.
    const std::vector<std::string> problems = veltra::EnterUserData();
    for (const std::string &p : problems) std::fprintf(stderr, "veltra: %s\n", p.c_str());

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltra"));
    QApplication::setApplicationVersion(QStringLiteral(VELTRA_VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(veltra::ui::kAppId));
    QApplication::setQuitOnLastWindowClosed(false);
    veltra::ui::SetupApplicationLook();

    // The decimal separator comes from the user's locale; a locale without a
    // comma gives the point.
    const char sep = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    veltra::ui::QtServices services;
    for (const std::string &p : problems) services.message(veltra::MsgKind::Warning, p);
    veltra::ui::QtReportDesk reports;
    veltra::SetReportDesk(&reports);
    veltra::App app(services, sep);
    app.ctx.quit = veltra::ui::QuitApplication;
    app.start();
    veltra::ui::AppView view(app, true);
    // Every way out keeps the session: the main window's close (its button,
    // Ctrl+X, the tray's exit, the close box) does it itself; a logout asks
    // for it and may end the loop; SIGTERM closes the main window.
    auto closeMain = [&app] {
        if (!app.ctx.quitting) app.Form1->userClose();
    };
    veltra::ui::WatchTermSignals(closeMain);
    QObject::connect(&qapp, &QGuiApplication::commitDataRequest, &qapp,
                     [&app] { app.calc->keepSession(); });
    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &qapp, closeMain);
    if (!calcFile.empty())
        QTimer::singleShot(0, &qapp, [&app, calcFile] { app.calc->openFile(nullptr, calcFile); });
    return QApplication::exec();
}

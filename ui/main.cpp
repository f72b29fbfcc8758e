// Veltra: the program body.
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/App.h"
#include "app/CalcFiles.h"
#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/UserData.h"
#include "core/FileSystem.h"
#include "ui/AppView.h"
#include "ui/QtServices.h"
#include "ui/ReportView.h"
#include "ui/SingleInstance.h"
#include "ui/TermSignal.h"
#include "ui/XlsxModule.h"

namespace {

constexpr const char *kUsage =
    "Использование: veltra [--help | --version] [--] [ФАЙЛ.vcalc | ФАЙЛ.vnote ...]\n"
    "Veltra — инженерный калькулятор конструктора котельного оборудования.\n"
    "\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию и выйти\n"
    "  --             дальше только имена файлов (и те, что начинаются с «-»)\n"
    "  ФАЙЛ.vcalc     открыть сохраненный расчет в его окне\n"
    "  ФАЙЛ.vnote     открыть расчетную записку в окне записки\n"
    "\n"
    "Если программа уже работает в той же папке, файлы открываются в ней, а\n"
    "новый запуск завершается.\n"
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

// A command line the program does not take: said where the user started it.
int Refuse(const std::string &why) {
    veltra::AnswerCommandLine("veltra: " + why + "\n", true);
    return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
    // Answered without a display: before the application object. Files are
    // named from where the program was started, before it moves.
    const veltra::CommandLine cl =
        veltra::ParseCommandLine(veltra::ProgramArguments(argc, argv), veltra::WorkingFolder());
    switch (cl.action) {
        case veltra::CommandLine::Action::Version:
            veltra::AnswerCommandLine(std::string("Veltra ") + VELTRA_VERSION + "\n");
            return 0;
        case veltra::CommandLine::Action::Help:
            veltra::AnswerCommandLine(std::string(kUsage) + veltra::UserDataFolderNote() +
                                      kUsageEnd);
            return 0;
        case veltra::CommandLine::Action::Refuse:
            return Refuse(cl.refusal);
        case veltra::CommandLine::Action::Run:
            break;
    }
    // The working directory: where the program was started when it holds the
    // tables, the user's own copy of the installed data otherwise.
    const std::vector<std::string> problems = veltra::EnterUserData();
    for (const std::string &p : problems) std::fprintf(stderr, "veltra: %s\n", p.c_str());

    veltra::ui::MarkRunning();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltra"));
    QApplication::setApplicationVersion(QStringLiteral(VELTRA_VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(veltra::ui::kAppId));
    QApplication::setQuitOnLastWindowClosed(false);
    veltra::ui::SetupApplicationLook();

    // One program per folder: a program already working here takes the
    // files and comes to the front, and this start ends.
    veltra::ui::SingleInstance instance(veltra::WorkingFolder());
    if (instance.handOver(cl.files)) return 0;

    // The decimal separator comes from the user's locale; a locale without a
    // comma gives the point.
    const char sep = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    veltra::ui::QtServices services;
    for (const std::string &p : problems) services.message(veltra::MsgKind::Warning, p);
    veltra::ui::QtReportDesk reports;
    veltra::SetReportDesk(&reports);
    veltra::SetXlsxWriterSource(&veltra::ui::XlsxModuleWriter);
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
    QTimer::singleShot(0, &qapp, [&app, files = cl.files] {
        for (const std::string &f : files) veltra::OpenGivenFile(app, f);
    });
    // Later starts are listened to once the window is on the screen.
    view.afterFirstPaint([&app, &instance] {
        instance.serve([&app](const std::vector<std::string> &files) {
            app.Form1->show();  // the program comes to the front
            // Each file's window comes up over it as the file opens.
            for (const std::string &f : files) veltra::OpenGivenFile(app, f);
        });
    });
    return QApplication::exec();
}

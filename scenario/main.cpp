// veltra-scenario: plays scenario files against a fresh program, on the
// window models (default) or on the real Qt widgets (--gui).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/App.h"
#include "core/Errors.h"
#include "core/FileSystem.h"
#include "core/Files.h"
#include "scenario/lib/Scenario.h"
#ifdef VELTRA_LINKED_XLSX
#include "report/xlsx/XlsxWriter.h"
#endif

#ifdef VELTRA_RUNNER_GUI
#include <QApplication>

#include "scenario/GuiDriver.h"
#include "ui/AppView.h"
#include "ui/ReportView.h"
#endif

namespace {

int Usage() {
    std::cerr << "usage: veltra-scenario [--gui] [--dir DIR] [--separator ,|.] FILE...\n";
    return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
#ifdef VELTRA_LINKED_XLSX
    // The runner has the XLSX writer linked in; the program loads it.
    veltra::SetXlsxWriterSource(&veltra::LinkedXlsxWriter);
#endif
    bool gui = false;
    std::string dir;
    char sep = ',';
    std::vector<std::string> files;
    const std::vector<std::string> args = veltra::ProgramArguments(argc, argv);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--gui") {
            gui = true;
        } else if (a == "--dir" && i + 1 < args.size()) {
            dir = args[++i];
        } else if (a == "--separator" && i + 1 < args.size()) {
            const std::string &s = args[++i];
            if (s != "," && s != ".") return Usage();
            sep = s[0];
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return Usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return Usage();

#ifdef VELTRA_RUNNER_GUI
    std::unique_ptr<QApplication> qapp;
    static int qargc = 1;
    static char qname[] = "veltra-scenario";
    static char *qargv[] = {qname, nullptr};
    if (gui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qapp = std::make_unique<QApplication>(qargc, qargv);
        QApplication::setQuitOnLastWindowClosed(false);
        veltra::ui::SetupApplicationLook();
    }
#else
    if (gui) {
        std::cerr << "veltra-scenario: built without the windows, --gui is not available\n";
        return 2;
    }
#endif

    const std::string startDir = veltra::WorkingFolder();
    int status = 0;
    for (const std::string &file : files) {
        std::string text;
        if (file == "-") {
            text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        } else {
            try {
                text = veltra::ReadRegularFile(veltra::JoinPath(startDir, file), 64u << 20);
            } catch (const veltra::Error &) {
                std::cerr << file << ": cannot read the scenario file\n";
                status = 2;
                continue;
            }
        }
        std::vector<veltra::scenario::Command> commands;
        try {
            commands = veltra::scenario::Parse(text);
        } catch (const veltra::scenario::ScriptError &e) {
            std::cerr << file << ":" << e.line << ": " << e.what() << "\n";
            status = 2;
            continue;
        }
        if (!veltra::EnterFolder(startDir) || (!dir.empty() && !veltra::EnterFolder(dir))) {
            std::cerr << dir << ": cannot enter the directory\n";
            return 2;
        }
        auto print = [](const std::string &line) { std::cout << line << '\n' << std::flush; };
        veltra::RecordingServices services(print);
        // Reports print as text; PDF is written by the program's own renderer,
        // which needs the application object (made here in model mode).
        veltra::scenario::RecordingDesk desk(print, [&](const veltra::Report &r) -> std::string {
#ifdef VELTRA_RUNNER_GUI
            if (!QCoreApplication::instance()) {
                if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                    qputenv("QT_QPA_PLATFORM", "offscreen");
                qapp = std::make_unique<QApplication>(qargc, qargv);
            }
            return veltra::ui::ReportPdf(r);
#else
            (void)r;
            throw veltra::Error("PDF is written only by the runner built with the windows");
#endif
        });
        veltra::SetReportDesk(&desk);
        std::string error;
        int rc = 0;
        {
            std::unique_ptr<veltra::App> app;
#ifdef VELTRA_RUNNER_GUI
            std::unique_ptr<veltra::ui::AppView> view;
#endif
            std::unique_ptr<veltra::scenario::Driver> driver;
            auto begin = [&] {
                app = std::make_unique<veltra::App>(services, sep);
                app->ctx.quit = [] {};
                app->start();
#ifdef VELTRA_RUNNER_GUI
                if (gui) {
                    view = std::make_unique<veltra::ui::AppView>(*app, false);
                    QApplication::processEvents();
                    driver = veltra::scenario::MakeGuiDriver(*app, *view);
                    return;
                }
#endif
                driver = veltra::scenario::MakeModelDriver(*app);
            };
            auto end = [&] {
                driver.reset();
#ifdef VELTRA_RUNNER_GUI
                view.reset();
                if (gui) QApplication::processEvents();
#endif
                app.reset();
            };
            // restart: the main window closes (what the program keeps at exit
            // is written), then a fresh program starts in the same directory.
            auto restart = [&]() -> veltra::scenario::Driver * {
                if (!driver->ended()) {
                    driver->close({"Form1", ""});
                    driver->settle();
                }
                end();
                begin();
                return driver.get();
            };
            begin();
            rc = veltra::scenario::Run(file, commands, *driver, services, print, &error, restart);
            end();
        }
        veltra::SetReportDesk(nullptr);
        if (rc == 2) std::cerr << error << "\n";
        if (rc > status) status = rc;
    }
    return status;
}

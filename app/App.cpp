#include "app/App.h"

#include "app/CalcFiles.h"
#include "app/Form1.h"
#include "app/NoteWindow.h"
#include "app/Readme.h"
#include "bom/Form5.h"
#include "core/FileSystem.h"
#include "heat/Teploprov.h"
#include "strength/Form2.h"
#include "strength/FormTra.h"
#include "strength/Smolpro4n.h"

namespace veltra {

App::App(Services &services, char separator) : ctx(services, separator) {}

App::~App() = default;

void App::start() {
    Form1 = std::make_unique<TForm1>(ctx);
    Form1->FormCreate();
    Form1->show();
    Form2 = std::make_unique<TForm2>(ctx);
    smolpro4n = std::make_unique<Tsmolpro4n>(ctx);
    FormTra = std::make_unique<TFormTra>(ctx, *Form2);
    Form2->setTemperatureWindow(*FormTra);
    readme = std::make_unique<Treadme>(ctx);
    Form5 = std::make_unique<TForm5>(ctx);
    ctx.dispatch([this] { Form5->FormCreate(); });
    teploprov = std::make_unique<Tteploprov>(ctx);
    ctx.dispatch([this] { teploprov->FormCreate(); });
    // F1 in a window opens the help at that window's section (the main
    // window's F1 is its menu item "Help", which opens the contents).
    const std::string help = TForm1::kHelpFile;
    Form2->helpFile = help + "#strength";
    smolpro4n->helpFile = help + "#simpleholes";
    FormTra->helpFile = help + "#walltemp";
    readme->helpFile = help + "#readme";
    Form5->helpFile = help + "#bom";
    teploprov->helpFile = help + "#heat";
    // Esc closes a calculation window as its close box does.
    for (Form *f : std::initializer_list<Form *>{Form2.get(), smolpro4n.get(), FormTra.get(),
                                                 teploprov.get(), Form5.get()})
        f->closeOnEsc = true;
    ctx.localizeDefaults();
    calc = std::make_unique<CalcFiles>(*this, stateDir);
    if (scratch) return;
    note = std::make_unique<TNote>(*this);
    note->helpFile = help + "#note";
    for (const char *name : {"Form2", "smolpro4n", "FormTra", "teploprov", "Form5"})
        if (CalcWindow *w = calc->window(name)) note->addCommands(*w);
    ctx.keep = [this] {
        calc->keepSession();
        note->keep();
    };
    calc->restoreSession();
    note->restore();
}

std::string CurrentDir() { return WorkingFolder(); }

}  // namespace veltra

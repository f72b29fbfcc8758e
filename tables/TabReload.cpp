/*
 * Refills nine lists of the main window from files under the base directory and resets their
 * selection. The controls are found by name, so renaming one must be matched here. A load that
 * throws ends the run: earlier lists are new, later ones untouched.
 */
#include "tables/TabReload.h"

#include "app/Form1.h"
#include "tables/TableFile.h"

namespace veltra {

namespace {
void Load(TForm1 &f, const char *list, const char *file) {
    f.get<ComboBox>(list).setItems(LoadTable(f.ctx.baseDir, file));
}
}  // namespace

void ReloadTabLists(TForm1 &f) {
    auto &c7 = f.get<ComboBox>("ComboBox7");
    auto &c9 = f.get<ComboBox>("ComboBox9");
    Load(f, "ComboBox7", "tabl\\ur_r.tbf");
    Load(f, "ComboBox9", "tabl\\ur_m.tbf");
    c7.setItemIndex(0);
    c9.setItemIndex(0);
    Load(f, "ComboBox4", "tabl\\list.tbf");
    f.get<ComboBox>("ComboBox4").setItemIndex(0);
    Load(f, "ComboBox5", "tabl\\list_m.tbf");
    f.get<ComboBox>("ComboBox5").setItemIndex(0);
    Load(f, "ComboBox19", "tabl\\krug.tbf");
    f.get<ComboBox>("ComboBox19").setItemIndex(0);
    Load(f, "ComboBox20", "tabl\\krug_m.tbf");
    f.get<ComboBox>("ComboBox20").setItemIndex(0);
    Load(f, "ComboBox21", "tabl\\obmurovka.tbf");
    f.get<ComboBox>("ComboBox21").setItemIndex(0);
    Load(f, "ComboBox22", "tabl\\obmurovka_m.tbf");
    f.get<ComboBox>("ComboBox22").setItemIndex(0);
    Load(f, "ComboBox24", "base material.txt");
    // No base is preselected: BaseFiles() rejects −1, so the table editor has no files to write
    // until one is chosen.
    f.get<ComboBox>("ComboBox24").setItemIndex(-1);
}

}  // namespace veltra

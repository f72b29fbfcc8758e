#pragma once
// The main window's tab "Настройки": the editor of the reference table pairs.
// The two lists on screen are the working copy of the chosen base; every
// change is written to the base's two files at once.
#include "core/Context.h"
#include "core/Files.h"
#include "core/Form.h"

namespace veltra {

class TableEditorTab {
public:
    TableEditorTab(Form &form, TabSheet &sheet);

    Label &Label30;
    ComboBox &ComboBox24;  // the bases ("base material.txt"), by item index
    Container &GroupBox11;
    ComboBox &ComboBox25;  // names of the chosen base
    ComboBox &ComboBox26;  // values of the chosen base
    Label &Label31;
    Edit &Edit10;          // name to save or add
    Edit &Edit11;          // value to save or add
    Button &SpeedButton1;  // delete
    Button &BitBtn3;       // add
    Button &BitBtn2;       // save

    void Action10Execute();  // choose a base
    void Action11Execute();  // pick an entry
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton1Click();

    // The names and values files of base k (0 to 8), or false for no base.
    static bool BaseFiles(int k, const char *&names, const char *&values);

private:
    void writePair();
    // Throws when the loaded pair is out of step (nothing is changed then).
    void refuseOutOfStep() const;
    bool baseChosen() const;
    bool entryAccepted() const;

    Context &ctx_;
    // What the loads of the chosen base's files saw, for the check before a save.
    FileStamp namesLoaded_, valuesLoaded_;
    // Why the loaded pair may not be saved on (its files differ in length),
    // or empty.
    std::string outOfStep_;
};

}  // namespace veltra

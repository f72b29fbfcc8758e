#pragma once
namespace veltra {
class TForm1;
// The main window's tab change: reloads the reference lists of the tabs from
// their files, stopping at the first file that cannot be read.
void ReloadTabLists(TForm1 &form);
}  // namespace veltra

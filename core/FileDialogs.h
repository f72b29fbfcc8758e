#pragma once
// Where the file dialogs start and the names they propose. The dialogs of a
// kind of file (its extension: the calculation files, PDF, RTF ...) start in
// the folder last used for that kind; the first time in the user's documents
// folder, and never in the program's own data folder.
#include <map>
#include <string>

namespace veltra {

class DialogFolders {
public:
    // The folder a dialog for files of kind (an extension, any case) starts
    // in: the last one used for it, or documents when there is none or the
    // last one lies in the data folder.
    std::string startFolder(const std::string &kind, const std::string &documents,
                            const std::string &dataFolder) const;
    // The user chose path (a file) in a dialog for kind.
    void remember(const std::string &kind, const std::string &path);

private:
    std::map<std::string, std::string> last_;
};

// Whether path is folder or lies somewhere under it ('/' or '\' between names).
bool InFolder(const std::string &path, const std::string &folder);

// The name a save dialog proposes: the subject and the date ("2027-01-02"),
// with what a file name may not hold on either system replaced by "_":
// "Котел Е-50 2027-01-02.pdf".
std::string ProposedFileName(const std::string &subject, const std::string &date,
                             const std::string &ext);

}  // namespace veltra

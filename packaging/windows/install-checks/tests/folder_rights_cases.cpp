// The installer's decision on folder rights over a table of cases, under
// Wine: Wine keeps no rights on folders, so the decision is tested on the
// rights themselves, as SDDL.
//   folder_rights_cases CASES.tsv      each case: name, SDDL, who may take
//                                      the folder over (empty: nobody)
//   folder_rights_cases normalise PATH the folder as the installer reaches it
#include "FolderRights.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::wstring wide(const std::string &text)
{
    std::wstring result(text.size(), L'\0');
    result.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), int(result.size())));
    return result;
}

std::string narrow(const std::wstring &text)
{
    std::string result(text.size() * 3, '\0');
    result.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), int(result.size()),
                                      nullptr, nullptr));
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "normalise") {
        std::printf("%s\n", narrow(tarvex::FolderRights::normalised(wide(argv[2]))).c_str());
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: folder_rights_cases CASES.tsv | normalise PATH\n");
        return 2;
    }
    std::ifstream cases(argv[1]);
    if (!cases) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const std::wstring installer = tarvex::FolderRights::currentAccountSid();
    int passed = 0, failed = 0;
    for (std::string line; std::getline(cases, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string::size_type first = line.find('\t');
        const std::string::size_type second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            std::printf("FAIL: not a case: %s\n", line.c_str());
            ++failed;
            continue;
        }
        const std::string name = line.substr(0, first);
        const std::string sddl = line.substr(first + 1, second - first - 1);
        const std::string expected = line.substr(second + 1);
        const std::string decided = narrow(tarvex::FolderRights::riskOf(wide(sddl), installer));
        if (decided == expected) {
            std::printf("PASS: %s\n", name.c_str());
            ++passed;
        } else {
            std::printf("FAIL: %s: expected '%s', decided '%s'\n", name.c_str(), expected.c_str(), decided.c_str());
            ++failed;
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

// The package's texts as Windows Installer hands them to a program, read
// through msi.dll in UTF-16 and printed in UTF-8, one a line: the Start-menu
// entry's description, the launch conditions' messages, ARPCOMMENTS and the
// summary's comments. What they read depends on the code pages the package
// declares and, where it declares none, on the system's.
//   package_texts PACKAGE.msi
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <cstdio>
#include <string>

namespace {

std::string narrow(const std::wstring &text)
{
    std::string result(text.size() * 3, '\0');
    result.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), int(result.size()),
                                      nullptr, nullptr));
    return result;
}

bool printColumn(MSIHANDLE database, const wchar_t *query)
{
    PMSIHANDLE view;
    if (MsiDatabaseOpenViewW(database, query, &view) != ERROR_SUCCESS || MsiViewExecute(view, 0) != ERROR_SUCCESS)
        return false;
    for (PMSIHANDLE record; MsiViewFetch(view, &record) == ERROR_SUCCESS;) {
        std::wstring text(1024, L'\0');
        DWORD length = DWORD(text.size());
        if (MsiRecordGetStringW(record, 1, text.data(), &length) != ERROR_SUCCESS)
            return false;
        text.resize(length);
        std::printf("%s\n", narrow(text).c_str());
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: package_texts PACKAGE.msi\n");
        return 2;
    }
    PMSIHANDLE database;
    if (MsiOpenDatabaseW(argv[1], MSIDBOPEN_READONLY, &database) != ERROR_SUCCESS) {
        std::fprintf(stderr, "package_texts: cannot open the package\n");
        return 1;
    }
    if (!printColumn(database, L"SELECT `Description` FROM `Shortcut`")
        || !printColumn(database, L"SELECT `Description` FROM `LaunchCondition`")
        || !printColumn(database, L"SELECT `Value` FROM `Property` WHERE `Property` = 'ARPCOMMENTS'")) {
        std::fprintf(stderr, "package_texts: cannot read the tables\n");
        return 1;
    }
    PMSIHANDLE summary;
    std::wstring comments(1024, L'\0');
    DWORD length = DWORD(comments.size());
    UINT type = 0;
    INT number = 0;
    FILETIME time{};
    if (MsiGetSummaryInformationW(database, nullptr, 0, &summary) != ERROR_SUCCESS
        || MsiSummaryInfoGetPropertyW(summary, 6 /* PID_COMMENTS */, &type, &number, &time, comments.data(), &length)
               != ERROR_SUCCESS) {
        std::fprintf(stderr, "package_texts: cannot read the summary\n");
        return 1;
    }
    comments.resize(length);
    std::printf("%s\n", narrow(comments).c_str());
    return 0;
}

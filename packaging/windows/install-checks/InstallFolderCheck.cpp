// The package's one custom action, run before anything is installed for
// all users, and again before a repair or a change (not before a removal):
// it refuses a folder that users without administrator rights could have
// made, filled or could take over (FolderRights.h says who may), a folder of
// Windows itself, and a folder that already holds anything other than an
// earlier tarvex's own installation, with a German message and 1603. Every
// decision it cannot make is a refusal, said in the log. The folder it
// checks, resolved, is the one installed into; TARVEXOWNFOLDER says whether
// tarvex makes it (or made it, earlier), whose rights the package then locks.
#include "FolderRights.h"

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <string>

namespace {

std::wstring property(MSIHANDLE install, const wchar_t *name)
{
    std::wstring value(MAX_PATH, L'\0');
    DWORD length = DWORD(value.size());
    UINT status = MsiGetPropertyW(install, name, value.data(), &length);
    if (status == ERROR_MORE_DATA) {
        value.resize(++length);
        status = MsiGetPropertyW(install, name, value.data(), &length);
    }
    if (status != ERROR_SUCCESS)
        return {};
    value.resize(length);
    return value;
}

void say(MSIHANDLE install, INSTALLMESSAGE kind, const std::wstring &text)
{
    PMSIHANDLE record = MsiCreateRecord(1);
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, text.c_str());
    MsiProcessMessage(install, kind, record);
}

UINT refuse(MSIHANDLE install, const std::wstring &text)
{
    say(install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR), text);
    return ERROR_INSTALL_FAILURE;
}

bool sameFolder(const std::wstring &a, const std::wstring &b)
{
    return !a.empty() && CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A full path: a drive's letter and its root, or a UNC share.
bool isFull(const std::wstring &path)
{
    const bool drive = path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    return drive || path.rfind(L"\\\\", 0) == 0;
}

bool exists(const std::wstring &folder)
{
    return GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct Contents {
    bool readable = true;
    std::wstring stranger; // the first entry that may not be there; empty if none
};

// What lies in the folder. In an earlier tarvex's own installation, only
// its files, each owned and guarded by the trusted; anywhere else, nothing.
Contents contentsOf(const std::wstring &folder, bool earlierInstallation, const std::wstring &installerSid)
{
    Contents contents;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        contents.readable = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return contents;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        bool ours = false;
        if (earlierInstallation && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            for (const wchar_t *own : {L"tarvex.exe", L"tarvex-console.exe", L"LIESMICH.txt"})
                ours = ours || CompareStringOrdinal(name.c_str(), -1, own, -1, TRUE) == CSTR_EQUAL;
            // Named like tarvex's but put there by someone else is not ours.
            const std::wstring sddl = ours ? tarvex::FolderRights::sddlOf(folder + L"\\" + name) : std::wstring();
            ours = ours && !sddl.empty() && tarvex::FolderRights::riskOf(sddl, installerSid).empty();
        }
        if (!ours)
            contents.stranger = name;
    } while (contents.stranger.empty() && FindNextFileW(search, &found));
    if (contents.stranger.empty() && GetLastError() != ERROR_NO_MORE_FILES)
        contents.readable = false;
    FindClose(search);
    return contents;
}

} // namespace

extern "C" __declspec(dllexport) UINT __stdcall CheckInstallFolder(MSIHANDLE install)
{
    using tarvex::FolderRights;
    const std::wstring given = property(install, L"INSTALLDIR");
    const std::wstring rule = L"Für alle Benutzer installiert tarvex nur in einen Ordner, den niemand ohne "
                              L"Administratorrechte angelegt, gefüllt, umbenannt, ersetzt oder in seinen Rechten "
                              L"geändert haben kann, auch keinen Ordner darüber.";
    if (!isFull(given))
        return refuse(install, rule + L" „" + given + L"“ ist kein vollständiger Pfad und lässt sich nicht prüfen.");
    const std::wstring folder = FolderRights::normalised(given);
    if (folder.empty())
        return refuse(install, rule + L" Der Ordner " + given + L" lässt sich nicht prüfen.");
    const std::wstring programFolder = FolderRights::normalised(property(install, L"ProgramFiles64Folder"));
    // Windows' own folders hold other programs, whose rights must stay.
    for (const wchar_t *own : {L"ProgramFiles64Folder", L"ProgramFilesFolder", L"CommonFiles64Folder",
                               L"CommonFilesFolder", L"WindowsFolder", L"SystemFolder", L"System64Folder",
                               L"CommonAppDataFolder", L"WindowsVolume"}) {
        if (sameFolder(FolderRights::normalised(property(install, own)), folder))
            return refuse(install, L"tarvex installiert nicht in " + folder + L" selbst, einen Ordner von Windows. "
                                   L"Bitte wählen Sie einen Ordner darin, etwa " + programFolder + L"\\tarvex.");
    }
    if (folder.size() <= 3)
        return refuse(install, L"tarvex installiert nicht in " + folder + L", die Wurzel eines Laufwerks. "
                               L"Bitte wählen Sie einen Ordner darin.");
    const std::wstring installer = FolderRights::currentAccountSid();
    const std::wstring advice = L" Bitte wählen Sie einen Ordner unter " + programFolder
                                + L", oder legen Sie den Ordner zuerst mit sicheren Rechten an.";
    if (const std::wstring risk = FolderRights::pathRisk(folder, installer); !risk.empty())
        return refuse(install, rule + L" Das gilt nicht für " + folder + L" (" + risk + L")." + advice);
    const bool existed = exists(folder);
    if (existed) {
        const std::wstring sddl = FolderRights::sddlOf(folder);
        const std::wstring risk = sddl.empty() ? std::wstring(L"unlesbar") : FolderRights::riskOf(sddl, installer);
        if (!risk.empty())
            return refuse(install, rule + L" Das gilt nicht für " + folder + L" (" + folder + L": " + risk + L")."
                                       + advice);
    }
    // The earlier installation's folder, as the context being installed
    // remembers it (the machine's registry).
    const bool earlier = sameFolder(FolderRights::normalised(property(install, L"EARLIERINSTALLDIRFORALL")), folder);
    const Contents contents = contentsOf(folder, earlier, installer);
    if (!contents.readable)
        return refuse(install, rule + L" Was in " + folder + L" liegt, lässt sich nicht lesen.");
    if (!contents.stranger.empty())
        return refuse(install, L"Für alle Benutzer installiert tarvex nur in einen leeren Ordner oder über eine "
                               L"frühere Installation. In "
                                   + folder + L" liegt schon „" + contents.stranger
                                   + L"“. Bitte wählen Sie einen anderen Ordner.");
    // The rights are locked only where tarvex makes the folder, or made it.
    if (MsiSetPropertyW(install, L"TARVEXOWNFOLDER", !existed || earlier ? L"1" : L"") != ERROR_SUCCESS)
        return refuse(install, rule + L" Der Ordner " + folder + L" lässt sich nicht vormerken.");
    say(install, INSTALLMESSAGE_INFO, L"tarvex: Ordner geprüft: " + folder);
    // What was checked is what is installed into, whatever "..", short
    // names or junctions the given path went through.
    if (!sameFolder(folder, given) && !sameFolder(folder + L"\\", given)
        && MsiSetTargetPathW(install, L"INSTALLDIR", folder.c_str()) != ERROR_SUCCESS)
        return refuse(install, rule + L" Der geprüfte Ordner " + folder + L" lässt sich nicht als Ziel setzen.");
    return ERROR_SUCCESS;
}

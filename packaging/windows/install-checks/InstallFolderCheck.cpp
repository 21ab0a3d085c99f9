// The package's one custom action, run before anything is installed for
// all users: it refuses a folder that users without administrator rights
// could take over (FolderRights.h says which), or one that already holds
// files other than an earlier tarvex's, with a German message and 1603. The
// folder it checks, resolved, is the one installed into. The folder's own
// rights are the package's to set (its MsiLockPermissionsEx table), not
// this action's.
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

// The first file in the folder that no earlier tarvex put there; empty if
// there is none, or no folder.
std::wstring strangerIn(const std::wstring &folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    std::wstring stranger;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        bool ours = false;
        for (const wchar_t *own : {L"tarvex.exe", L"tarvex-console.exe", L"LIESMICH.txt"})
            ours = ours || CompareStringOrdinal(name.c_str(), -1, own, -1, TRUE) == CSTR_EQUAL;
        if (!ours)
            stranger = name;
    } while (stranger.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return stranger;
}

} // namespace

extern "C" __declspec(dllexport) UINT __stdcall CheckInstallFolder(MSIHANDLE install)
{
    const std::wstring given = property(install, L"INSTALLDIR");
    const std::wstring programFolder = tarvex::FolderRights::normalised(property(install, L"ProgramFiles64Folder"));
    const std::wstring folder = tarvex::FolderRights::normalised(given);
    const std::wstring rule = L"Für alle Benutzer installiert tarvex nur in einen Ordner, den niemand ohne "
                              L"Administratorrechte umbenennen, ersetzen oder in seinen Rechten ändern kann, auch "
                              L"keinen Ordner darüber.";
    if (folder.empty())
        return refuse(install, rule + L" Der Ordner " + given + L" lässt sich nicht prüfen.");
    // Below the program folder, Windows looks after the rights, and only
    // tarvex's own folder is there.
    if (!tarvex::FolderRights::isWithin(folder, programFolder)) {
        const std::wstring risk = tarvex::FolderRights::pathRisk(folder, tarvex::FolderRights::currentAccountSid());
        if (!risk.empty())
            return refuse(install, rule + L" Das gilt nicht für " + folder + L" (" + risk + L"). Bitte wählen Sie "
                                       L"einen Ordner unter " + programFolder
                                       + L", oder legen Sie den Ordner zuerst mit sicheren Rechten an.");
        const std::wstring stranger = strangerIn(folder);
        if (!stranger.empty())
            return refuse(install, L"Für alle Benutzer installiert tarvex nur in einen leeren Ordner oder über eine "
                                   L"frühere Installation. In "
                                       + folder + L" liegt schon „" + stranger
                                       + L"“. Bitte wählen Sie einen anderen Ordner.");
    }
    say(install, INSTALLMESSAGE_INFO, L"tarvex: Ordner geprüft: " + folder);
    // What was checked is what is installed into, whatever "..", short
    // names or junctions the given path went through.
    if (CompareStringOrdinal(folder.c_str(), -1, given.c_str(), -1, TRUE) != CSTR_EQUAL
        && (given.empty() || CompareStringOrdinal((folder + L"\\").c_str(), -1, given.c_str(), -1, TRUE) != CSTR_EQUAL))
        MsiSetTargetPathW(install, L"INSTALLDIR", folder.c_str());
    return ERROR_SUCCESS;
}

/*
 * Judges from owners and access entries who outside a small trusted set could take over a folder,
 * and resolves paths so that the folder judged is the one Windows reaches. Answers are text: an
 * empty risk means nothing was found, anything else names the reason. pathRisk climbs the parents,
 * reads each one's descriptor through sddlOf and hands that SDDL to riskOf, which needs no real
 * folder. pathRisk and isWithin work on the path's text alone, so normalised has to come first. No
 * state is kept between calls.
 */
#include "FolderRights.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvex {

namespace {

// DELETE, WRITE_DAC, WRITE_OWNER, GENERIC_ALL, and FILE_DELETE_CHILD, which
// lets a folder's children be renamed away.
constexpr ACCESS_MASK takeoverRights = DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_ALL | FILE_DELETE_CHILD;

// The security functions used here return memory that must be released with LocalFree, not delete
// or free.
struct LocalFreer {
    void operator()(void *memory) const { LocalFree(memory); }
};
using LocalMemory = std::unique_ptr<void, LocalFreer>;

std::wstring sidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return L"?";
    // The returned wstring is built from text before owned releases the buffer.
    const LocalMemory owned(text);
    return text;
}

bool trusted(const std::wstring &sid, const std::wstring &installerSid)
{
    static const wchar_t *const alwaysTrusted[] = {
        L"S-1-5-32-544", // Administrators
        L"S-1-5-18", // the system
        L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", // TrustedInstaller
        L"S-1-3-0", // CREATOR OWNER: the owner, whose check is its own
    };
    for (const wchar_t *known : alwaysTrusted)
        if (sid == known)
            return true;
    // An empty installerSid, as currentAccountSid returns when the token cannot be read, adds
    // nobody to the list.
    return !installerSid.empty() && sid == installerSid;
}

void append(std::wstring &list, const std::wstring &item)
{
    if (!list.empty())
        list += L' ';
    list += item;
}

// The path without a trailing separator, but a drive's root with it.
std::wstring withoutTrailingSeparator(std::wstring path)
{
    // The limit of 3 keeps "C:\" whole; "C:" alone would mean the current folder on that drive.
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

// Cuts at the last separator: C:\a\b gives C:\a, then C:\, then an empty string, which ends the
// loops that climb with it.
std::wstring parentOf(const std::wstring &path)
{
    const std::wstring::size_type separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos || path.size() <= 3)
        return {};
    // C:\x has the parent C:\, with its separator.
    return path.substr(0, separator == 2 ? 3 : separator);
}

bool isFolder(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would also match a path
    // that does not exist.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// \\?\C:\x as C:\x, \\?\UNC\server\share as \\server\share.
std::wstring withoutLongPathPrefix(const std::wstring &path)
{
    // Must be tested before the shorter prefix, which it also begins with; otherwise
    // \\?\UNC\server\share would become UNC\server\share.
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
        return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0)
        return path.substr(4);
    return path;
}

} // namespace

bool FolderRights::isWithin(const std::wstring &path, const std::wstring &folder)
{
    if (folder.empty() || path.size() < folder.size())
        return false;
    if (CompareStringOrdinal(path.c_str(), int(folder.size()), folder.c_str(), int(folder.size()), TRUE) != CSTR_EQUAL)
        return false;
    return path.size() == folder.size() || folder.back() == L'\\' || path[folder.size()] == L'\\';
}

std::wstring FolderRights::riskOf(const std::wstring &sddl, const std::wstring &installerSid)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return L"unlesbar";
    const LocalMemory owned(descriptor);
    std::wstring risk;
    PSID owner = nullptr;
    BOOL ownerDefaulted = FALSE;
    // The owner is weighed apart from the entries because ownership normally lets an account
    // rewrite the DACL without any entry granting it.
    if (!GetSecurityDescriptorOwner(descriptor, &owner, &ownerDefaulted) || !owner) {
        risk = L"kein Besitzer";
    } else {
        const std::wstring ownerText = sidText(owner);
        if (!trusted(ownerText, installerSid))
            risk = L"Besitzer " + ownerText;
    }
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    // A missing or null DACL grants everyone full access. A DACL that is present but has no
    // entries grants nothing, and passes through the loop below without adding a risk.
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl) {
        append(risk, L"NULL DACL");
        return risk;
    }
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void *entry = nullptr;
        if (!GetAce(dacl, index, &entry))
            continue;
        const auto *header = static_cast<const ACE_HEADER *>(entry);
        // Entries that only shape the folder's children are not its own.
        if (header->AceFlags & INHERIT_ONLY_ACE)
            continue;
        if (header->AceType == ACCESS_DENIED_ACE_TYPE || header->AceType == ACCESS_DENIED_OBJECT_ACE_TYPE
            || header->AceType == ACCESS_DENIED_CALLBACK_ACE_TYPE || header->AceType == ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE)
            continue;
        // Any other kind of entry may allow something (an object's or a
        // condition's allowing entry): one that is not weighed is a risk.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            append(risk, L"Eintrag der Art " + std::to_wstring(header->AceType));
            continue;
        }
        // The cast is valid only after the type check above: object entries, for one, have other
        // fields where the plain entry's SID starts.
        const auto *allowed = static_cast<const ACCESS_ALLOWED_ACE *>(entry);
        // One matching bit is enough. Read and execute, 0x1200A9, has none and is skipped; modify,
        // 0x1301BF, contains DELETE (0x10000) and is weighed.
        if (!(allowed->Mask & takeoverRights))
            continue;
        // SidStart is the first DWORD of a SID stored inside the entry itself, so its address
        // serves as the PSID and nothing is freed.
        const std::wstring who = sidText(PSID(const_cast<DWORD *>(&allowed->SidStart)));
        if (!trusted(who, installerSid))
            append(risk, who);
    }
    return risk;
}

std::wstring FolderRights::normalised(const std::wstring &path)
{
    // With no buffer the call returns the size including the terminator; the second call returns
    // the length without it, which the resize below uses.
    const DWORD fullLength = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (fullLength == 0)
        return {};
    std::wstring full(fullLength, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), fullLength, full.data(), nullptr));
    full = withoutTrailingSeparator(full);
    // The part that exists is asked of Windows itself, which resolves its
    // short names, junctions and links; the rest is appended as written.
    std::wstring existing = full;
    std::wstring rest;
    // Climbs to the nearest existing folder, collecting the names passed. If only C:\a exists,
    // C:\a\b\c leaves existing as C:\a and rest as b\c.
    while (!existing.empty() && !isFolder(existing)) {
        const std::wstring parent = parentOf(existing);
        if (parent.empty())
            return {};
        // A root parent already includes the separator: C:\x is cut at 3, while C:\a\b, with the
        // parent C:\a, is cut at 4 + 1.
        const std::wstring name = existing.substr(parent.size() + (parent.back() == L'\\' ? 0 : 1));
        rest = rest.empty() ? name : name + L"\\" + rest;
        existing = parent;
    }
    if (existing.empty())
        return {};
    // FILE_FLAG_BACKUP_SEMANTICS is required to open a folder at all. Links are followed because
    // FILE_FLAG_OPEN_REPARSE_POINT is not given.
    const HANDLE folder = CreateFileW(existing.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return {};
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(folder, resolved.data(), DWORD(resolved.size()), FILE_NAME_NORMALIZED);
    // A buffer too small yields the needed size with the terminator, success the length without
    // it; so a result below the buffer's size means success, unless it is 0.
    if (length >= resolved.size()) {
        resolved.resize(length);
        length = GetFinalPathNameByHandleW(folder, resolved.data(), DWORD(resolved.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(folder);
    if (length == 0 || length >= resolved.size())
        return {};
    resolved.resize(length);
    resolved = withoutTrailingSeparator(withoutLongPathPrefix(resolved));
    if (rest.empty())
        return resolved;
    return resolved.back() == L'\\' ? resolved + rest : resolved + L"\\" + rest;
}

std::wstring FolderRights::sddlOf(const std::wstring &folder)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return {};
    const LocalMemory owned(descriptor);
    LPWSTR text = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor, SDDL_REVISION_1, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text, nullptr))
        return {};
    const LocalMemory ownedText(text);
    return text;
}

std::wstring FolderRights::pathRisk(const std::wstring &folder, const std::wstring &installerSid)
{
    // Starts at the parent, so the folder's own rights are left to the caller. For C:\a\b it
    // weighs C:\a, then C:\, and stops at the first risk.
    for (std::wstring above = parentOf(folder); !above.empty(); above = parentOf(above)) {
        if (!isFolder(above))
            return above + L": fehlt";
        const std::wstring sddl = sddlOf(above);
        if (sddl.empty())
            return above + L": unlesbar";
        const std::wstring risk = riskOf(sddl, installerSid);
        if (!risk.empty())
            return above + L": " + risk;
    }
    return {};
}

std::wstring FolderRights::currentAccountSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    // TokenUser writes a TOKEN_USER followed by the SID it points to, so the buffer must outlive
    // sidText. A SID takes at most 68 bytes, well within 512.
    std::vector<unsigned char> buffer(512);
    DWORD size = 0;
    std::wstring sid;
    if (GetTokenInformation(token, TokenUser, buffer.data(), DWORD(buffer.size()), &size))
        sid = sidText(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid);
    CloseHandle(token);
    return sid;
}

} // namespace tarvex

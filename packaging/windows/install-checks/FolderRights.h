// Whether a folder for an installation for all users is safe from users
// without administrator rights: whether any of them could put files of
// their own where administrators will run them. It weighs owners and
// rights, as SDDL or as Windows reports them for real folders, and the
// path itself once its "..", short names and junctions are resolved.
//
// It decides and explains; it neither refuses nor changes anything. The
// installer's custom action (InstallFolderCheck.cpp) acts on its verdicts.
#pragma once

#include <string>

namespace tarvex {

class FolderRights {
public:
    // Who, besides the trusted, owns a folder with these owner and rights
    // (SDDL) or may take it over: by deleting or renaming it, changing its
    // rights or owner, or removing what is in it. Empty when nobody. The
    // trusted are the administrators, the system, TrustedInstaller, CREATOR
    // OWNER (whose entries only shape new children), and installerSid, the
    // account that installs. Denying entries are not weighed: a folder that
    // needs them to be safe is refused, which errs on the side of safety;
    // so is one with an allowing entry of another kind than the plain one
    // (an object's, a condition's), which this does not read.
    static std::wstring riskOf(const std::wstring &sddl, const std::wstring &installerSid);

    // The folder as Windows will reach it: absolute, without "." or "..",
    // with long names, and through the junctions and links of the part that
    // already exists. Empty when that part cannot be opened.
    static std::wstring normalised(const std::wstring &path);

    // For the normalised folder: empty when no folder above it lets others
    // take it over; else the first such folder and who, "FOLDER: WHO". A
    // folder above it that does not exist yet would inherit rights this
    // cannot weigh, and counts as unsafe.
    static std::wstring pathRisk(const std::wstring &folder, const std::wstring &installerSid);

    // Whether path is folder or lies below it (both normalised).
    static bool isWithin(const std::wstring &path, const std::wstring &folder);

    // The owner and rights of an existing folder as SDDL; empty when they
    // cannot be read.
    static std::wstring sddlOf(const std::wstring &folder);

    // The SID of the account this process runs as, as text.
    static std::wstring currentAccountSid();
};

} // namespace tarvex

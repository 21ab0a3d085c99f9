#pragma once
// The texts the tests expect, from the one fixture (ExpectedTexts.json, by
// way of ExpectedTexts.h), as the Qt tests compare them: QStrings, each
// verdict under a name that says what it says of the index, and a printed
// result as the lines a print surface records or as screen readers hear it.

#include "ExpectedTexts.h"

#include <QString>
#include <QStringList>

namespace tarvex::testing::shown {

inline QString fromFixture(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// A printed result ("…\n…\n\n") as the lines it makes: the last one empty.
inline QStringList lines(const std::string &printed)
{
    QStringList result = fromFixture(printed).split(u'\n');
    result.removeLast(); // what follows the last line feed
    return result;
}

// A printed result as screen readers are told it: its lines without the
// empty one that ends it.
inline QString announced(const std::string &printed)
{
    return fromFixture(printed).chopped(2);
}

inline const QString dialogTitle = fromFixture(expected::dialogTitle);
inline const QString heightPrompt = fromFixture(expected::heightPrompt);
inline const QString weightPrompt = fromFixture(expected::weightPrompt);
inline const QString resultLabel = fromFixture(expected::resultLabel);
inline const QString cleared = fromFixture(expected::cleared);

// The verdicts, from the lowest index up.
inline const QString verdictExitus = fromFixture(expected::verdicts.at(0));
inline const QString verdictClearlyUnder = fromFixture(expected::verdicts.at(1));
inline const QString verdictSlightlyUnder = fromFixture(expected::verdicts.at(2));
inline const QString verdictIdeal = fromFixture(expected::verdicts.at(3));
inline const QString verdictSlightlyOver = fromFixture(expected::verdicts.at(4));
inline const QString verdictStronglyOver = fromFixture(expected::verdicts.at(5));
inline const QString verdictObese = fromFixture(expected::verdicts.at(6));
inline const QString verdictDead = fromFixture(expected::verdicts.at(7));

} // namespace tarvex::testing::shown

#pragma once

#include <QtGlobal>

namespace tarvex::testing {

// The offscreen platform warns on every fixed-size window it shows that it
// cannot pass size hints on. Dropping that one message keeps the test logs
// (and QtTest's warning budget) for messages that matter.
inline void silenceOffscreenSizeHintWarnings()
{
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
                return;
            previous(type, context, message);
        });
}

} // namespace tarvex::testing

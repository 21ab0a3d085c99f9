#include "ConsoleHost.h"

#include "ClickHandler.h"
#include "ConsoleStream.h"
#include "EndOfInput.h"
#include "StreamFailure.h"

#include <string>

namespace tarvex {
namespace {

void report(int fd, const StreamFailure &failure)
{
    std::string line = failure.direction() == StreamFailure::Direction::Read
        ? "tarvex-console: Die Antworten konnten nicht gelesen werden: "
        : "tarvex-console: Die Ergebnisse konnten nicht geschrieben werden: ";
    line += failure.cause();
    line += '\n';
    ConsoleStream(fd).write(line.data(), line.size());
}

} // namespace

ConsoleHost::ConsoleHost(int inputFd, int outputFd, int promptFd)
    : output_(outputFd, OutputBuffer::OnFailure::Throw),
      prompts_(promptFd, OutputBuffer::OnFailure::Drop),
      input_(inputFd, ConsoleInputDialog::maximumLineBytes, [this] {
          output_.flush();
          prompts_.flush();
      }),
      // Dialogs that share their place with the results share their buffer
      // too, which keeps the order; elsewhere each keeps its own, unflushed
      // until the program waits for input.
      dialog_(input_, ConsoleStream::sameFile(outputFd, promptFd) ? output_ : prompts_),
      surface_(output_)
{
}

int ConsoleHost::start()
{
    try {
        try {
            for (;;) {
                dialog_.beginActivation();
                Command1_Click(module_, surface_, dialog_);
            }
        } catch (const EndOfInput &) {
        }
        output_.flush();
    } catch (const StreamFailure &failure) {
        prompts_.flush();
        report(prompts_.fd(), failure);
        return 1;
    }
    prompts_.flush();
    return 0;
}

} // namespace tarvex

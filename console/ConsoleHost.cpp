#include "ConsoleHost.h"

#include "ClickHandler.h"
#include "EndOfInput.h"

namespace tarvex {

ConsoleHost::ConsoleHost(int inputFd, int outputFd, int promptFd)
    : output_(outputFd),
      prompts_(promptFd),
      input_(inputFd, ConsoleInputDialog::maximumLineBytes, [this] {
          output_.flush();
          prompts_.flush();
      }),
      dialog_(input_, prompts_),
      surface_(output_)
{
}

int ConsoleHost::start()
{
    try {
        for (;;) {
            dialog_.beginActivation();
            Command1_Click(module_, surface_, dialog_);
        }
    } catch (const EndOfInput &) {
    }
    output_.flush();
    prompts_.flush();
    return output_.failed() ? 1 : 0;
}

} // namespace tarvex

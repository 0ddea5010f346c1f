#include "startup/ApplicationIdentity.h"
#include "startup/ArgumentText.h"
#include "startup/Startup.h"
#include "startup/DisplayConnection.h"
#include "startup/TerminalOptions.h"

#include <cstdio>

int main(int argc, char **argv)
{
    // Taken before Qt sees argv: a quote file may well be named "-style".
    const QByteArray argumentText = quoteshow::ArgumentText(argc, argv);
    if (const auto answer = quoteshow::TerminalAnswer(argumentText)) {
        const bool written = std::fwrite(answer->constData(), 1, size_t(answer->size()), stdout)
                             == size_t(answer->size());
        return std::fflush(stdout) == 0 && written ? 0 : 1;
    }
    const auto application = quoteshow::OpenDisplay(argv[0]);
    quoteshow::SetApplicationIdentity();
    return quoteshow::RunProgram(argumentText);
}

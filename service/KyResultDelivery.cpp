#include "service/KyResultDelivery.h"

#include "foundation/KyFileUtil.h"
#include "service/KyParsekyss.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace {

// Starts the browser program directly (no shell) with the result file as
// its one argument and waits for it; its exit status does not matter.
void openInBrowser(const std::string& browser, const std::string& resultFile)
{
    pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        execlp(browser.c_str(), browser.c_str(), resultFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string unquoted(const std::string& name)
{
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        return name.substr(1, name.size() - 2);
    return name;
}

void deliverResult(const std::string& resultText, bool withBrowser)
{
    if (kyoptions->kyrlFile.empty()) {
        std::cout << resultText << std::endl;
        return;
    }
    std::string resultFile = unquoted(kyoptions->kyrlFile);
    FileUtil().writeFileFromString(resultFile, resultText);
    if (withBrowser && !kyoptions->browser.empty())
        openInBrowser(unquoted(kyoptions->browser), resultFile);
}

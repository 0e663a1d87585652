/*
 * Turns a failure text into a result document, or passes it on when it already is one, judging by
 * its first characters and the presence of the root tag.
 */
#include "service/KyErrorDocument.h"

#include "result/KyResult.h"
#include "result/KyrLWriter.h"

bool isResultDocument(const std::string& text)
{
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return false;
    bool opensDocument = text.compare(begin, 5, "<?xml") == 0 || text.compare(begin, 5, "<kyrl") == 0;
    // Needed for texts that open with the XML declaration, where the root comes later.
    return opensDocument && text.find("<kyrl", begin) != std::string::npos;
}

std::string failureDocument(const std::string& failure)
{
    return isResultDocument(failure) ? failure : errorDocument(failure);
}

std::string errorDocument(const std::string& failure)
{
    KyResult result;
    result.setGeneralMessage(failure);
    result.setGeneralStatusType("error");
    KyrLWriter writer;
    return writer.writeKyrL(&result);
}

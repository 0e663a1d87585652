/*
 * Empties the header texts and the integer list between uses; swapping with a temporary vector
 * also gives back its memory.
 */
#include "option/KygLParserData.h"

KygLParserData::KygLParserData() = default;

KygLParserData::~KygLParserData() = default;

void KygLParserData::clearHeader()
{
    headerName.clear();
    headerSource.clear();
    headerDescription.clear();
    headerFileCreator.clear();
    headerLicence.clear();
}

void KygLParserData::releaseList()
{
    std::vector<int>().swap(el);
    numberOfEl = -1;
    filled = 0;
}

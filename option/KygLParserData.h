#pragma once

#include <string>
#include <vector>

#include "foundation/KyAvailableMemory.h"

// Working state of the KyoL grammar parser for the general-language
// constructs: integer lists (el with mult and incr, base64BinaryData) and
// the header texts.
struct KygLParserData {
    bool multSeen = false;
    bool incrSeen = false;
    bool numberOfElSeen = false;

    int numberOfEl = -1;  // expected length of the current integer list
    std::vector<int> el;  // its values
    int filled = 0;       // places filled so far
    // Holds the list to the memory available; a growing vector briefly
    // holds three times its data.
    GrowthGate elGate{3 * sizeof(int)};
    int mult = 1;
    int incr = 1;
    int sizeOf = 0;

    std::string headerName;
    std::string headerSource;
    std::string headerDescription;
    std::string headerFileCreator;
    std::string headerLicence;

    KygLParserData();
    ~KygLParserData();
    KygLParserData(const KygLParserData&) = delete;
    KygLParserData& operator=(const KygLParserData&) = delete;

    void clearHeader();
    // Releases the integer list.
    void releaseList();
};

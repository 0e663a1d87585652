#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Working state of the KyoL grammar parser, owned by a KyoLReader for its
// whole life. The scanner handle lives here and has this record as its user
// data. The marks say which attributes of the current element have been
// read; every element's start tag clears those of its own attributes.
struct KyoLParserData {
    // Where the scanner stands with respect to a password element, whose
    // text is never echoed or quoted.
    enum class PasswordState { none, afterStartTag, inContent };

    void* scanner = nullptr;

    // ---- scanning
    std::deque<std::string> tokenTexts;  // texts handed out with tokens during a read
    std::size_t textLength = 0;          // length of the text being read
    std::size_t scannedLength = 0;       // how much of it the scanner has consumed
    std::size_t entryBudget = 0;         // entries that counts may still allocate
    PasswordState passwordState = PasswordState::none;
    bool atRootContent = false;  // between the root start tag and the next section start tag

    // ---- sections
    std::set<int> childrenSeen;  // start tokens of the once-only children of the current section
    int otherSection = 0;        // section whose otherOptions are being read
    int targetObject = 0;        // 1 variables, 2 objectives, 3 constraints
    bool numberOfVariablesSeen = false;
    bool numberOfObjectivesSeen = false;
    bool numberOfConstraintsSeen = false;

    // ---- attributes of the current element
    bool idxSeen = false;
    bool valueSeen = false;
    bool lbSeen = false;  // lbValue or lbDualValue
    bool ubSeen = false;  // ubValue or ubDualValue
    bool nameSeen = false;
    bool solverSeen = false;
    bool categorySeen = false;
    bool typeSeen = false;
    bool descriptionSeen = false;
    bool unitSeen = false;
    bool entryCountSeen = false;  // numberOfVar, numberOfObj or numberOfCon
    bool numberOfEnumerationsSeen = false;
    bool numberOfItemsSeen = false;
    bool sosIdxSeen = false;
    bool groupWeightSeen = false;
    bool fromSeen = false;
    bool toSeen = false;
    bool makeCopySeen = false;

    int idx = 0;
    int sosIdx = 0;
    double groupWeight = 1.0;
    double lbDualValue = 0.0;
    double ubDualValue = 0.0;
    double maxTime = 0.0;
    std::string name;
    std::string value;
    std::string lbValue;
    std::string ubValue;
    std::string solver;
    std::string category;
    std::string type;  // also locationType and transportType
    std::string description;
    std::string unit;
    std::string elementText;  // text of instanceLocation and contact

    // ---- counts
    int listCount = 0;   // entries the current list declares
    int listFilled = 0;  // entries of it read so far
    int textList = 0;      // which of the job's text lists is being read
    int pathPairList = 0;  // which path-pair list (1 to 4)
    int otherOptionsExpected = 0;  // other options of general, system, service, job
    int otherOptionsSeen = 0;
    int otherOptionCount = 0;  // other options of variables, objectives or constraints
    int otherCounter = 0;      // complete other elements of that section
    int otherEntryCount = 0;
    int otherEntriesSeen = 0;
    int numberOfEnumerations = 0;
    int enumerationsSeen = 0;
    int numberOfSOS = 0;
    int sosComplete = 0;
    int numberOfSolverOptions = 0;
    int solverOptionsComplete = 0;

    // ---- work arrays of the current list
    std::vector<int> indexes;
    std::vector<double> values;
    std::vector<double> lowerValues;
    std::vector<double> upperValues;
    std::vector<std::string> texts;  // value texts, job IDs, paths, processes or items
    std::vector<std::string> fromPaths;
    std::vector<std::string> toPaths;
    std::unique_ptr<bool[]> makeCopies;

    KyoLParserData();
    ~KyoLParserData();
    KyoLParserData(const KyoLParserData&) = delete;
    KyoLParserData& operator=(const KyoLParserData&) = delete;

    // Clears the attribute marks and texts of the element that starts.
    void clearAttributes();
    void releaseWorkArrays();
    // Prepares a read of a text of the given length.
    void beginRead(std::size_t length);
    // Releases what the read held: work arrays and token texts.
    void endRead();
};

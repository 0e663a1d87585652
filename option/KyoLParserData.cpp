/*
 * Resets the parser's state at three scopes: the attributes of one element, the work arrays, and a
 * whole read. Swapping with empty temporaries gives the memory back, which clear() on a vector
 * would not do.
 */
#include "option/KyoLParserData.h"

KyoLParserData::KyoLParserData() = default;

KyoLParserData::~KyoLParserData() = default;

void KyoLParserData::clearAttributes()
{
    // Marks and texts are reset, but numbers such as idx keep their old value, so idx means
    // something only together with idxSeen.
    idxSeen = valueSeen = lbSeen = ubSeen = false;
    nameSeen = solverSeen = categorySeen = typeSeen = descriptionSeen = unitSeen = false;
    entryCountSeen = numberOfEnumerationsSeen = numberOfItemsSeen = false;
    sosIdxSeen = groupWeightSeen = false;
    fromSeen = toSeen = makeCopySeen = false;
    name.clear();
    value.clear();
    lbValue.clear();
    ubValue.clear();
    solver.clear();
    category.clear();
    type.clear();
    description.clear();
    unit.clear();
}

void KyoLParserData::releaseWorkArrays()
{
    std::vector<int>().swap(indexes);
    std::vector<double>().swap(values);
    std::vector<double>().swap(lowerValues);
    std::vector<double>().swap(upperValues);
    std::vector<std::string>().swap(texts);
    std::vector<std::string>().swap(fromPaths);
    std::vector<std::string>().swap(toPaths);
    makeCopies.reset();
    listCount = 0;
    listFilled = 0;
}

void KyoLParserData::beginRead(std::size_t length)
{
    // Drops anything still held from an earlier read before the new length and budget are set.
    endRead();
    textLength = length;
    scannedLength = 0;
    entryBudget = length;
    passwordState = PasswordState::none;
    atRootContent = false;
}

void KyoLParserData::endRead()
{
    releaseWorkArrays();
    std::deque<std::string>().swap(tokenTexts);
}

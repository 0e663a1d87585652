/*
 * Parses KyoL text into one option document that is kept for the reader's lifetime, with one
 * scanner and one set of parser data shared by all reads. readKyoL first empties the document,
 * then lets yygetKyOption fill it, so a text without a section leaves that section absent. Parser
 * and memory failures are both turned into ErrorClass.
 */
#include "option/KyoLReader.h"

#include <memory>
#include <new>

#include "KyoLScanner.hpp"
#include "foundation/KyErrorClass.h"
#include "option/KyOption.h"
#include "option/KyParsekyol.h"
#include "option/KyoLParserData.h"
#include "option/KygLParserData.h"

namespace {

template <class T>
void release(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// Leaves the same document object with every section absent.
void emptyDocument(KyOption* option)
{
    release(option->optionHeader);
    release(option->general);
    release(option->system);
    release(option->service);
    release(option->job);
    release(option->optimization);
}

}  // namespace

KyoLReader::KyoLReader()
{
    // The smart pointers own the parts until the last step that can fail is over.
    std::unique_ptr<KyOption> option(new KyOption());
    std::unique_ptr<KyoLParserData> parserData(new KyoLParserData());
    std::unique_ptr<KygLParserData> kyglData(new KygLParserData());
    if (kyollex_init(&parserData->scanner) != 0) throw ErrorClass("the KyoL scanner could not be created");
    kyolset_extra(parserData.get(), parserData->scanner);
    m_kyOption = option.release();
    m_parserData = parserData.release();
    m_kyglData = kyglData.release();
}

KyoLReader::~KyoLReader()
{
    delete m_kyOption;
    m_kyOption = nullptr;
    // The scanner goes first because its handle lives in m_parserData.
    kyollex_destroy(m_parserData->scanner);
    delete m_parserData;
    delete m_kyglData;
}

KyOption* KyoLReader::readKyoL(const std::string& text)
{
    emptyDocument(m_kyOption);
    try {
        yygetKyOption(text.c_str(), m_kyOption, m_parserData, m_kyglData);
    } catch (const ErrorClass& e) {
        throw ErrorClass(e.message);
    } catch (const std::bad_alloc&) {
        throw ErrorClass("there is not enough memory to read the KyoL text");
    }
    return m_kyOption;
}

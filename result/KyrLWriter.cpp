#include "result/KyrLWriter.h"

#include "result/KyResult.h"

KyrLWriter::KyrLWriter() : m_result(nullptr), writeBase64(false), addWhiteSpace(false) {}

KyrLWriter::~KyrLWriter() {}

std::string KyrLWriter::writeKyrL(KyResult* result)
{
    m_result = result;
    return std::string();
}

#pragma once

#include <string>

#include "foundation/KyGeneral.h"

// Text of the general-language elements shared by the document languages.
// With addWhiteSpace a single "\n" follows each element line; there is no
// indentation. Number lists are written as <el> elements compressed with
// mult (equal runs) and incr (arithmetic runs of three or more), or, with
// writeBase64, as one <base64BinaryData> element of little-endian values.
// Texts are inserted unchanged. The pointers must not be null.

std::string writeGeneralFileHeader(const GeneralFileHeader* v, bool addWhiteSpace);
std::string writeIntVectorData(const IntVector* v, bool addWhiteSpace, bool writeBase64);
std::string writeDblVectorData(const DoubleVector* v, bool addWhiteSpace, bool writeBase64);
std::string writeBasisStatus(const BasisStatus* bs, bool addWhiteSpace, bool writeBase64);
std::string writeOtherOptionEnumeration(const OtherOptionEnumeration* e, bool addWhiteSpace,
                                        bool writeBase64);

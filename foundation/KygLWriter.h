#pragma once

#include <string>

#include "foundation/KyGeneral.h"

// Addresses named by every document the system writes (KyiL, KyoL, KyrL):
// the languages' namespace, the base of the schema locations (followed by
// "2.0/" and the schema file) and the base of the stylesheet locations.
// None may hold '>': the readers skip the root tag's attributes up to one.
inline constexpr const char* kyNamespaceURI = "ky.kysolverservice.org";
inline constexpr const char* kySchemaBase = "http://www.kysolverservice.org/schemas/";
inline constexpr const char* kyStylesheetBase = "http://www.kysolverservice.org/Ky/stylesheets/";
inline constexpr const char* kyXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Text of the general-language elements shared by the document languages.
// With addWhiteSpace a single "\n" follows each element line; there is no
// indentation. Number lists are written as <el> elements compressed with
// mult (equal runs) and incr (arithmetic runs of three or more), or, with
// writeBase64, as one <base64BinaryData> element of little-endian values.
// Header texts and enumeration attributes are written with their markup
// characters as references. The pointers must not be null.

// One <el> holding value and standing for mult list entries stepping by
// incr: mult above 1 writes the mult attribute, incr other than 0 the incr
// attribute.
void appendElElement(std::string& text, int mult, long long incr, const std::string& value, bool addWhiteSpace);

std::string writeGeneralFileHeader(const GeneralFileHeader* v, bool addWhiteSpace);
std::string writeIntVectorData(const IntVector* v, bool addWhiteSpace, bool writeBase64);
std::string writeDblVectorData(const DoubleVector* v, bool addWhiteSpace, bool writeBase64);
std::string writeBasisStatus(const BasisStatus* bs, bool addWhiteSpace, bool writeBase64);
std::string writeOtherOptionEnumeration(const OtherOptionEnumeration* e, bool addWhiteSpace,
                                        bool writeBase64);

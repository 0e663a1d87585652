#pragma once

// The bulk pass of the KyiL reader: hand-written routines that walk the
// document text with a cursor and store the root, the header, the start of
// instanceData and the sections variables, objectives, constraints and
// linearConstraintCoefficients straight into an instance. The rest of the
// document is left at the cursor for the scanner and grammar parser.
//
// Every routine takes the cursor (a position in one NUL-terminated text,
// moved past what was consumed and left at the next non-blank character),
// the instance and the line counter (bumped for every line feed passed
// over). Malformed input raises ErrorClass through kyilerror_wrapper with a
// text that begins "PARSER ERROR:  Input is either not valid or well
// formed: " and names the line.
//
// Besides the language's own rules the routines refuse what would make the
// instance unsafe to use: numbers outside the range of an int, mult below 1,
// counts that the rest of the text cannot hold, objective coefficient and
// matrix indexes outside the variables and constraints, and start entries
// that decrease or do not end at numberOfValues.

class KyInstance;

// Finds the root, reads the header, leaves the cursor at instanceData.
bool parseInstanceHeader(const char** cursor, KyInstance* instance, int* line);
// Reads instanceData's start tag and the four bulk sections.
bool parseInstanceData(const char** cursor, KyInstance* instance, int* line);

// Each returns true, also when its section is absent.
bool parseVariables(const char** cursor, KyInstance* instance, int* line);
bool parseObjectives(const char** cursor, KyInstance* instance, int* line);
bool parseConstraints(const char** cursor, KyInstance* instance, int* line);
bool parseLinearConstraintCoefficients(const char** cursor, KyInstance* instance, int* line);

// Reads the coef children of the objective in slot objective.
bool parseObjCoef(const char** cursor, int objective, KyInstance* instance, int* line);

// The four lists of the linear coefficients: false when the element does
// not stand at the cursor.
bool parseStart(const char** cursor, KyInstance* instance, int* line);
bool parseRowIdx(const char** cursor, KyInstance* instance, int* line);
bool parseColIdx(const char** cursor, KyInstance* instance, int* line);
bool parseValue(const char** cursor, KyInstance* instance, int* line);

// The text of a base64BinaryData element at the cursor, as a new array the
// caller releases with delete[]; *sizeOf receives the attribute. Null, with
// the cursor unchanged, when no such element stands there.
char* parseBase64(const char** cursor, int* sizeOf, int* line);

// The int or double written between start and end (the closing quote or the
// '<' after an el text), white space allowed around it.
int atoimod1(int* line, const char* start, const char* end);
double atofmod1(int* line, const char* start, const char* end);

// A KyiL double from the start of the text, with the reading rules of
// ky_strtod_wrap; a number too large for a double reads as the language's
// infinity, plus or minus the largest finite double, so that every value
// read is one the writer can write back.
double kyilStrtod(const char* text, char** end);

// True, and the counter bumped, for a line feed.
bool isnewline(int c, int* line);

[[noreturn]] void kyilerror_wrapper(const char* position, int* line, const char* message);

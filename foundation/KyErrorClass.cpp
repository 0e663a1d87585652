/*
 * Stores the text given at the throw as the exception's message.
 */
#include "foundation/KyErrorClass.h"

ErrorClass::ErrorClass(const std::string& errorText) : message(errorText) {}

ErrorClass::~ErrorClass() = default;

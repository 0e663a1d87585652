#ifndef KY_TESTS_KYTHROWNTEXT_H
#define KY_TESTS_KYTHROWNTEXT_H

#include "foundation/KyErrorClass.h"

#include <functional>
#include <string>

// The text of the ErrorClass the call throws, or "(nothing thrown)".
inline std::string thrownText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ErrorClass& e) {
        return e.message;
    }
    return "(nothing thrown)";
}

#endif

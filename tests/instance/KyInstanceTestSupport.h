#pragma once

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

constexpr double kInf = std::numeric_limits<double>::max();

// The text of the ErrorClass the call throws, or "<no failure>".
template <class Call>
std::string failureText(Call&& call) {
    try {
        call();
    } catch (const ErrorClass& error) {
        return error.message;
    }
    return "<no failure>";
}

template <class T>
T* newArray(const std::vector<T>& values) {
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

template <class T>
std::vector<T> asVector(const T* array, int n) {
    return array == nullptr ? std::vector<T>() : std::vector<T>(array, array + n);
}

// A small model made only through the building operations:
//   x0 continuous [0, 4], x1 integer [-1, 5], x2 binary [0, 1]
//   objective -1: max 2 x0 - x2 + 1.5;  objective -2: min x1
//   c0: x0 + x1 = 3;  c1: 2 x1 + x2 <= 8;  1 <= c2: x0 + 3 x2 <= 6
// The matrix is handed over column-major with every begin position 0, so
// the instance adopts the arrays:
//   starts 0 2 4 6, rows 0 2 0 1 1 2, values 1 1 1 2 1 3.
inline std::unique_ptr<KyInstance> makeSmallModel() {
    auto instance = std::make_unique<KyInstance>();
    instance->setInstanceName("small");
    instance->setVariableNumber(3);
    instance->setObjectiveNumber(2);
    instance->setConstraintNumber(3);
    instance->addVariable(0, "x0", 0, 4, 'C');
    instance->addVariable(1, "x1", -1, 5, 'I');
    instance->addVariable(2, "x2", 0, 1, 'B');

    SparseVector first(2);
    first.indexes[0] = 0;
    first.values[0] = 2;
    first.indexes[1] = 2;
    first.values[1] = -1;
    instance->addObjective(-1, "profit", "max", 1.5, 1.0, &first);
    SparseVector second(1);
    second.indexes[0] = 1;
    second.values[0] = 1;
    instance->addObjective(-2, "size", "min", 0, 1.0, &second);

    instance->addConstraint(0, "c0", 3, 3, 0);
    instance->addConstraint(1, "c1", -kInf, 8, 0);
    instance->addConstraint(2, "c2", 1, 6, 0);

    instance->setLinearConstraintCoefficients(
        6, true, newArray<double>({1, 1, 1, 2, 1, 3}), 0, 5, newArray<int>({0, 2, 0, 1, 1, 2}), 0, 5,
        newArray<int>({0, 2, 4, 6}), 0, 3);
    return instance;
}

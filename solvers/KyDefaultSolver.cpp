/*
 * Gives the solver adapters one way to read their options and to turn a failure into a result
 * document.
 */
#include "solvers/KyDefaultSolver.h"

#include "foundation/KyErrorClass.h"
#include "option/KyoLReader.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"

#include <new>

DefaultSolver::DefaultSolver() = default;

DefaultSolver::~DefaultSolver() = default;

bool DefaultSolver::readOptionText(KyoLReader*& reader)
{
    if (option != nullptr)
        return true;
    if (optionText.empty())
        return false;
    delete reader;
    reader = new KyoLReader();
    // The caller's pointer already holds the new reader, so it stays valid to delete if parsing
    // throws.
    option = reader->readKyoL(optionText);
    return option != nullptr;
}

void DefaultSolver::failWithDocument(KyrLWriter& writer, const std::string& text)
{
    result->setGeneralMessage(text);
    result->setGeneralStatusType("error");
    // Written only after message and status are set, so that the document carries both; result
    // must not be null.
    resultText = writer.writeKyrL(result);
    throw ErrorClass(resultText);
}

std::string DefaultSolver::libraryFailureText(const std::exception& error, const std::string& prefix)
{
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return "there is not enough memory to solve the instance";
    return prefix + error.what();
}

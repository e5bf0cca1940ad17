/*
 * Both functions pass the same ContextIfGiven form, so direct calls and reported system errors
 * look alike in this program.
 */
#include "Weight/ShowErrorMessage.h"

#include "shared/errors/ErrorBox.h"

namespace heftor {

int ShowErrorMessage(int error, const std::string& context) {
  return korvane::ShowErrorBox(korvane::ErrorBoxForm::ContextIfGiven, error, __FILE__, __LINE__, context);
}

void InstallErrorBox() {
  korvane::SetSystemErrorReporter(korvane::ErrorBoxReporter(korvane::ErrorBoxForm::ContextIfGiven));
}

}  // namespace heftor

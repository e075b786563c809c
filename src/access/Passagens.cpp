/*
 * Storage for the hand-over callbacks; each stays empty until the shell assigns it.
 */
#include "Passagens.h"

namespace Passagens {
std::function<void()> PreparaPrincipal;
std::function<void()> AposLogin;
std::function<void()> AposTroca;
std::function<bool(const QString& operador)> AposAutorizacao;
}  // namespace Passagens

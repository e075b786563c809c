/*
 * Handles errors caught in event handlers. ErroAtual rethrows the exception in flight to read its
 * number, description and source, or else -1, a generic text and the application title. TrataErro
 * appends that error to the log with the current date and the origin, then shows a box when a text
 * is given. Protege runs work and sends any exception through TrataErro, except the program's own
 * ending. ErroAtual and its callers belong inside a catch block.
 */
#include "GravaErros.h"

#include <QLineEdit>
#include <exception>

#include "ArquivoTexto.h"
#include "Caixas.h"
#include "Config.h"
#include "Datas.h"
#include "Foco.h"
#include "Relogio.h"

ErroNumerado::ErroNumerado(int n, const QString& d, const QString& f)
    : std::runtime_error(d.toStdString()), numero(n), descricao(d), fonte(f) {}

namespace GravaErros {
bool GravaLogErro(qint32 numero, const QString& descricao, const QString& fonte, const QString& data,
                  const QString& origem, const QString& caminho) {
  ArquivoTexto f;
  if (!f.Abre(caminho, ArquivoTexto::Modo::Acrescenta)) return false;
  f.Linha(QStringLiteral("Erro número    : ") + QString::number(numero));
  f.Linha(QStringLiteral("Descrição      : ") + descricao);
  f.Linha(QStringLiteral("Fonte          : ") + fonte);
  f.Linha(QStringLiteral("Data           : ") + data);
  f.Linha(QStringLiteral("Origem         : ") + origem);
  f.Linha();
  return f.Fecha();
}

Erro ErroAtual() {
  Erro erro{-1, QStringLiteral("Erro desconhecido"), TituloAplicacao()};
  try {
    // Outside a catch block there is no current exception, so the default -1 error is returned
    // unchanged.
    if (std::current_exception()) std::rethrow_exception(std::current_exception());
  } catch (const ErroNumerado& e) {
    // This handler comes before std::exception because ErroNumerado derives from runtime_error and
    // would otherwise lose its number and source.
    erro = {e.numero, e.descricao, e.fonte};
  } catch (const std::exception& e) {
    erro.descricao = QString::fromUtf8(e.what());
  } catch (...) {
  }
  return erro;
}

QString TextoErroAtual() {
  const Erro e = ErroAtual();
  return QString::number(e.numero) + QLatin1Char(' ') + e.descricao + QLatin1Char(' ') + e.fonte;
}

void TrataErro(const QString& origem, const QString& texto, const QString& titulo) {
  const Erro e = ErroAtual();
  // The result of the log write is ignored: the box is still shown when the file cannot be
  // written.
  GravaLogErro(e.numero, e.descricao, e.fonte, Datas::DataGeral(Relogio::Agora()), origem, Config::CaminhoLogErros());
  if (!texto.isEmpty()) MsgBox(texto, Icone::Informacao, titulo);
}

bool Protege(const QString& origem, const QString& texto, const std::function<void()>& trabalho) {
  try {
    trabalho();
    return true;
  } catch (const ProgramaEncerrado&) {
    // Rethrown before the catch-all so that ending the program is neither logged nor turned into a
    // false return.
    throw;
  } catch (...) {
    TrataErro(origem, texto);
    return false;
  }
}

// Also when a click gives the box the focus (see Foco).
void SelecionaTexto(QLineEdit* caixa) { Foco::SelecionaTexto(caixa); }
}  // namespace GravaErros

#include "ConectaADO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

#include "Caixas.h"
#include "Config.h"
#include "Esquema.h"
#include "Janelas.h"
#include "Privado.h"


ConexaoBD Conexao;
Recordset rsAcesso, rsOperador, rsEmpresa, rsCaixa, rsMovto, rsContador, rsMensalidades, rsMovCaixa, rsModelos,
    rsServicos, rsItensServicos, rsSaldoServico, rsVagas, rsConvenios, rsMovConvenios, rsCores, rsDespesa,
    rsHistServicos, rsHistMensalistas, rsHistConvenio;

namespace {
std::function<void(int)> g_encerra;

Recordset* const kCursores[ConectaADO::kNumCursores] = {
    &rsAcesso,      &rsOperador,      &rsEmpresa,      &rsCaixa,      &rsMovto,     &rsContador,     &rsMensalidades,
    &rsMovCaixa,    &rsModelos,       &rsServicos,     &rsItensServicos, &rsSaldoServico, &rsVagas, &rsConvenios,
    &rsMovConvenios, &rsCores,        &rsDespesa,      &rsHistServicos, &rsHistMensalistas, &rsHistConvenio};
const char* const kConsultas[ConectaADO::kNumCursores] = {
    "Select * From Acesso",        "Select * From Operador",      "Select * From Empresa",
    "Select * From Caixa",         "Select * From Movto",         "Select * From Contador",
    "Select * From Mensalidades",  "Select * From MovCaixa",      "Select * From Modelos",
    "Select * From Servicos",      "Select * From ItensServicos", "Select * From SaldoServico",
    "Select * From Vagas",         "Select * From Convenios",     "Select * From MovConvenios",
    "Select * From Cores",         "Select * From Despesa",       "Select * From HistServicos",
    "Select * From HistMensalistas", "Select * From HistConvenio"};
}  // namespace

void DefineEncerramento(std::function<void(int)> gancho) { g_encerra = std::move(gancho); }

void EncerraPrograma(int codigo) {
  if (g_encerra) g_encerra(codigo);
  std::_Exit(codigo);
}

namespace ConectaADO {
Recordset* const* Cursores() { return kCursores; }

void FechaBanco() {
  try {
    Conexao.Fecha();
  } catch (...) {
  }
  for (Recordset* r : kCursores) {
    try {
      r->Close();
    } catch (...) {
    }
  }
}

void ConectaBanco() {
  try {
    const QString caminho = Config::CaminhoBanco();
    // The database folder is the user's alone (an existing one is tightened).
    if (QFileInfo(caminho).absoluteDir().exists()) Privado::Pasta(QFileInfo(caminho).absolutePath());
    const QString senha = Config::SenhaBanco();
    if (Conexao.Serve(caminho, senha)) {
      // The same file is still open: the connection is kept (its page cache
      // and prepared statements with it) and every cursor closed, which is
      // what a window sees of a close and a new open. The write-ahead log is
      // folded into the file only by FechaBanco.
      Privado::Banco(caminho);  // the file and its -wal and -shm stay the user's alone
      for (Recordset* r : kCursores) r->Close();
      Conexao.Renova();
    } else {
      FechaBanco();
      Conexao.Abre(caminho, senha);
      // The connection keeps more of the file in memory than the engine's
      // default: it stays open for the whole run.
      Conexao.Execute(QStringLiteral("PRAGMA cache_size=-8192"));
    }
    // Indexes a file made by an earlier build lacks.
    Esquema::GaranteIndices(Conexao);
    for (int i = 0; i < kNumCursores; ++i) kCursores[i]->Open(QString::fromLatin1(kConsultas[i]), Conexao);
  } catch (const ErroBanco& e) {
    MsgBox(QStringLiteral("Erro ao Conectar com o Banco de Dados:\r\n\r\nErro: %1\r\nDescrição: %2")
               .arg(QString::number(e.numero), e.descricao),
           Icone::Critico, QStringLiteral("Atenção"));
    FechaBanco();
    EncerraPrograma(1);
  }
}

int Main(const std::function<void()>& abreJanelas) {
  InstanciaUnica instancia;
  switch (instancia.Tenta()) {
    case InstanciaUnica::Resultado::Obtida: break;
    case InstanciaUnica::Resultado::OutraCopia:
      MsgBox("O programa -Cantiluz- já está aberto", Icone::Informacao, "Atenção");
      return 0;
    case InstanciaUnica::Resultado::SemTrava:
      // Not another copy: the program folder does not take the lock file.
      MsgBox(QStringLiteral("Não foi possível criar o arquivo de trava %1.\r\n"
                            "Verifique se a pasta do programa existe e pode ser gravada.")
                 .arg(instancia.Caminho()),
             Icone::Critico, "Atenção");
      return 1;
  }
  ConectaBanco();
  if (abreJanelas) abreJanelas();
  return QApplication::exec();
}
}  // namespace ConectaADO

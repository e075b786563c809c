#include "ConectaADO.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <sys/stat.h>

#include <sqlcipher/sqlite3.h>

#include "Caixas.h"
#include "Config.h"
#include "Esquema.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "Privado.h"


ConexaoBD Conexao;
Recordset rsAcesso, rsOperador, rsEmpresa, rsCaixa, rsMovto, rsContador, rsMensalidades, rsMovCaixa, rsModelos,
    rsServicos, rsItensServicos, rsSaldoServico, rsVagas, rsConvenios, rsMovConvenios, rsCores, rsDespesa,
    rsHistServicos, rsHistMensalistas, rsHistConvenio;

namespace {
std::function<void(int)> g_encerra;

// The reading connection and what it was opened on.
ConexaoBD g_leitura;
struct {
  QString caminho;
  QString senha;
  dev_t dispositivo = 0;
  ino_t inode = 0;
} g_leituraDe;

bool Arquivo(const QString& caminho, dev_t* dispositivo, ino_t* inode) {
  struct stat st {};
  if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return false;
  *dispositivo = st.st_dev;
  *inode = st.st_ino;
  return true;
}

void FechaLeitura() {
  try {
    g_leitura.Fecha();
  } catch (...) {
  }
}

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

// The connection and the shared cursors, not the reading connection.
void FechaConexao() {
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
}  // namespace

void DefineEncerramento(std::function<void(int)> gancho) { g_encerra = std::move(gancho); }

void EncerraPrograma(int codigo) {
  if (g_encerra) g_encerra(codigo);
  std::_Exit(codigo);
}

namespace ConectaADO {
Recordset* const* Cursores() { return kCursores; }

void FechaBanco() {
  FechaLeitura();
  FechaConexao();
}

ConexaoBD& Leitura() {
  const QString caminho = Config::CaminhoBanco();
  const QString senha = Config::SenhaBanco();
  if (g_leitura.Aberta()) {
    dev_t d = 0;
    ino_t i = 0;
    if (caminho != g_leituraDe.caminho || senha != g_leituraDe.senha || !Arquivo(caminho, &d, &i) ||
        d != g_leituraDe.dispositivo || i != g_leituraDe.inode)
      FechaLeitura();
  }
  if (!g_leitura.Aberta()) {
    g_leitura.Abre(caminho, senha);
    // Room for a long list's pages (16 MiB); the engine's default is 2 MiB.
    sqlite3_exec(g_leitura.Handle(), "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    g_leituraDe.caminho = caminho;
    g_leituraDe.senha = senha;
    if (!Arquivo(caminho, &g_leituraDe.dispositivo, &g_leituraDe.inode)) g_leituraDe.inode = 0;
  }
  return g_leitura;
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
      FechaConexao();
      Conexao.Abre(caminho, senha);
      // The connection keeps more of the file in memory than the engine's
      // default: it stays open for the whole run.
      Conexao.Execute(QStringLiteral("PRAGMA cache_size=-8192"));
    }
    // Indexes a file made by an earlier build lacks.
    Esquema::GaranteIndices(Conexao);
    for (int i = 0; i < kNumCursores; ++i) kCursores[i]->Open(QString::fromLatin1(kConsultas[i]), Conexao);
  } catch (const ErroBanco&) {
    FalhaNoInicio();
  }
}

void FalhaNoInicio() {
  const GravaErros::Erro e = GravaErros::ErroAtual();
  MsgBox(QStringLiteral("Erro ao Conectar com o Banco de Dados:\r\n\r\nErro: %1\r\nDescrição: %2")
             .arg(QString::number(e.numero), e.descricao),
         Icone::Critico, QStringLiteral("Atenção"));
  FechaBanco();
  EncerraPrograma(1);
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

// Database-creation tool: makes BD/Estacao.db in a program folder.
//   CriaBanco [--pasta DIR] [--usuario NOME] [--senha SENHA]
// Without --usuario/--senha it asks for them on the terminal.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

#include "Config.h"
#include "CriaBancoDados.h"

namespace {
// One reader of the standard input for every answer: a stream reads ahead,
// so a second one would find the answers piped in already taken.
QTextStream& Entrada() {
  static QTextStream in(stdin);
  return in;
}

QString Pergunta(const QString& texto, bool oculto) {
  QTextStream out(stdout);
  out << texto << Qt::flush;
  termios antigo{};
  const bool terminal = oculto && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antigo) == 0;
  if (terminal) {
    termios novo = antigo;
    novo.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &novo);
  }
  const QString linha = Entrada().readLine();
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &antigo);
    out << "\n" << Qt::flush;
  }
  return linha;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString pasta = QDir::currentPath(), usuario, senha;
  bool temUsuario = false, temSenha = false;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString a = args[i];
    auto proximo = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
    if (a == "--pasta") pasta = proximo();
    else if (a == "--usuario") { usuario = proximo(); temUsuario = true; }
    else if (a == "--senha") { senha = proximo(); temSenha = true; }
    else {
      std::fprintf(stderr, "uso: CriaBanco [--pasta DIR] [--usuario NOME] [--senha SENHA]\n");
      return 2;
    }
  }
  Config::DefinePastaPrograma(QDir(pasta).absolutePath());
  if (!temUsuario) usuario = Pergunta("Nome do primeiro usuário (nível TOTAL): ", false);
  if (!temSenha) {
    senha = Pergunta("Senha (até 15 caracteres): ", true);
    if (Pergunta("Repita a senha: ", true) != senha) {
      std::fprintf(stderr, "As senhas não conferem; nada foi criado.\n");
      return 1;
    }
  }
  QString erro, nome;
  if (!CriaBancoDados::Cria(Config::PastaPrograma(), usuario, senha, &erro, &nome)) {
    std::fprintf(stderr, "%s\n", erro.toLocal8Bit().constData());
    return 1;
  }
  std::printf("Banco de dados criado em %s\n", Config::CaminhoBanco().toLocal8Bit().constData());
  // The name as the login takes it (upper case, without apostrophes).
  std::printf("Primeiro usuário: %s\n", nome.toLocal8Bit().constData());
  return 0;
}

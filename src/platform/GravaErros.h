#pragma once
// The error log "Erros.log" and the select-all helper of the text boxes.
#include <QString>
#include <functional>
#include <stdexcept>

class QLineEdit;

// An error with the number, description and source that the error log
// records. The database layer's errors are of this kind.
class ErroNumerado : public std::runtime_error {
 public:
  ErroNumerado(int numero, const QString& descricao, const QString& fonte);
  int numero;
  QString descricao;
  QString fonte;
};

// The base of what a test's ending of the program throws (EncerraPrograma):
// the error traps of the events let it through.
struct ProgramaEncerrado {
  virtual ~ProgramaEncerrado() = default;
};

namespace GravaErros {
// Appends one six-line record to the log file at caminho (created when
// missing), as 8-bit text with CR LF line ends. Returns false when the file
// could not be written.
bool GravaLogErro(qint32 numero, const QString& descricao, const QString& fonte, const QString& data,
                  const QString& origem, const QString& caminho);

// Inside a catch block: the error being handled. A numbered error gives its
// number, description and source; any other error -1, its text and the
// program's name.
struct Erro {
  qint32 numero = -1;
  QString descricao;
  QString fonte;
};
Erro ErroAtual();
// Inside a catch block: "number description source", for the plain error
// boxes of the windows that do not log.
QString TextoErroAtual();

// The error trap of an event: call it inside a catch block. It writes the
// error being handled to the program's log with the current date and time and
// the origin text, then shows the box (information icon) when a text is given.
void TrataErro(const QString& origem, const QString& texto = {}, const QString& titulo = QStringLiteral("Atenção!"));

// The trap of an event's work: runs it and, should it throw anything (a
// database error, a money overflow, any other error), handles the error with
// TrataErro(origem, texto) and returns false. The program's own ending
// passes through. No exception leaves an event handler that runs its work
// here.
bool Protege(const QString& origem, const QString& texto, const std::function<void()>& trabalho);

// Selects a text box's whole text; when a click is giving the box the focus,
// again once the click is done (Foco::SelecionaTexto): the rule of every box
// that selects its text when entered.
void SelecionaTexto(QLineEdit* caixa);
}  // namespace GravaErros

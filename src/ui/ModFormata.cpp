#include "ModFormata.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "Datas.h"
#include "EntradaTexto.h"

namespace ModFormata {
namespace {
// A mask fires at given lengths: the character appended there and, at the
// last of them, the new length limit.
std::optional<QString> Mascara(const QString& texto, std::initializer_list<int> tamanhos, QChar sinal, int novoLimite,
                               int* limite) {
  const int n = static_cast<int>(texto.size());
  int ultimo = 0;
  bool dispara = false;
  for (int t : tamanhos) {
    ultimo = t;
    if (n == t) dispara = true;
  }
  if (!dispara) return std::nullopt;
  if (n == ultimo && limite) *limite = novoLimite;
  return texto + sinal;
}

void Aplica(QLineEdit* campo, std::optional<QString> (*mascara)(const QString&, int*)) {
  QObject::connect(campo, &QLineEdit::textChanged, campo, [campo, mascara](const QString& texto) {
    int limite = 0;
    const std::optional<QString> novo = mascara(texto, &limite);
    if (limite > 0 && limite < campo->maxLength()) campo->setMaxLength(limite);
    if (!novo) return;
    campo->setText(*novo);  // the change this makes is left alone by the mask
    campo->setCursorPosition(static_cast<int>(campo->text().size()));
  });
}

class FiltroTeclas : public QObject {
 public:
  FiltroTeclas(QLineEdit* campo, QString outros) : QObject(campo), campo_(campo), outros_(std::move(outros)) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->matches(QKeySequence::Paste)) {
      Cola(QApplication::clipboard()->text());
      return true;
    }
    if (k->matches(QKeySequence::Cut)) return true;
    if (k->key() == Qt::Key_Backspace) {
      campo_->clear();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
    const QString t = k->text();
    if (t.isEmpty()) return false;  // arrows, Delete, Home, Tab...
    for (const QChar c : t)
      if (!c.isPrint() && c != QLatin1Char(' ')) return false;  // control keys (Ctrl+A, ...)
    for (const QChar c : t)
      if (!TeclaAceita(c, outros_)) return true;
    return false;
  }

 private:
  // Each accepted character goes in as if typed, so the mask acts on it.
  void Cola(const QString& texto) {
    QPointer<QLineEdit> campo(campo_);
    for (const QChar c : texto) {
      if (!campo) return;
      if (TeclaAceita(c, outros_)) campo->insert(QString(c));
    }
  }

  QLineEdit* campo_;
  QString outros_;
};
}  // namespace

std::optional<QString> MascaraData(const QString& texto, int* limite) {
  // A slash typed or pasted right after the one the mask put there is that
  // slash: the date keeps one ("15/03/2026" typed whole stays whole).
  const QChar barra = QLatin1Char('/');
  const auto n = texto.size();
  if ((n == 4 || n == 7) && texto.at(n - 1) == barra && texto.at(n - 2) == barra) return texto.left(n - 1);
  return Mascara(texto, {2, 5}, barra, 10, limite);
}
std::optional<QString> MascaraFone(const QString& texto, int* limite) {
  return Mascara(texto, {4}, QLatin1Char('-'), 9, limite);
}
std::optional<QString> MascaraHora(const QString& texto, int* limite) {
  return Mascara(texto, {2}, QLatin1Char(':'), 5, limite);
}

void InsereBarraData(QLineEdit* campo) { Aplica(campo, &MascaraData); }
void InsereHifenFone(QLineEdit* campo) { Aplica(campo, &MascaraFone); }
void InsereDoisPontosHora(QLineEdit* campo) { Aplica(campo, &MascaraHora); }

bool TeclaAceita(QChar c, const QString& outros) {
  if (c.unicode() >= '0' && c.unicode() <= '9') return true;
  if (c == QLatin1Char(' ')) return true;
  return outros.contains(c);
}

void FiltraTeclas(QLineEdit* campo, const QString& outros) {
  campo->setContextMenuPolicy(Qt::NoContextMenu);
  campo->setDragEnabled(false);
  campo->setAcceptDrops(false);
  // The program-wide text rules learn the box's characters (for any other
  // way text may reach it); the paste key itself is handled below, character
  // by character, and goes no further.
  EntradaTexto::Regras regras;
  regras.aceita = [outros](QChar c) { return TeclaAceita(c, outros); };
  EntradaTexto::Aplica(campo, regras);
  campo->installEventFilter(new FiltroTeclas(campo, outros));
}

QString FormataData(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

std::optional<QDate> LeData(const QString& texto) { return Datas::LeDataCurta(texto.trimmed()); }

QString RefazData(const QString& texto) {
  if (auto d = LeData(texto)) return FormataData(*d);
  return texto;
}

QString FormataFone(const QString& texto) {
  if (texto.isEmpty()) return texto;
  for (const QChar c : texto)
    if (!(c.unicode() >= '0' && c.unicode() <= '9')) return texto;
  QString digitos = texto;
  while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
  digitos = digitos.rightJustified(8, QLatin1Char('0'));
  return digitos.left(digitos.size() - 4) + QLatin1Char('-') + digitos.right(4);
}

QString FormataHora(const QTime& hora) { return hora.isValid() ? hora.toString(QStringLiteral("HH:mm")) : QString(); }
}  // namespace ModFormata

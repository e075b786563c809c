// The real message box (no script installed): what the operator reads.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "Caixas.h"

namespace {
// Reads the box that comes up, then presses its first button.
struct Leitura {
  Qt::TextFormat formato = Qt::AutoText;
  QString texto;
  QString titulo;
};

Leitura LeCaixa(const QString& texto) {
  Leitura l;
  QTimer::singleShot(0, [&l]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    l.formato = box->textFormat();
    l.texto = box->text();
    l.titulo = box->windowTitle();
    box->buttons().first()->click();
  });
  MsgBox(texto, Icone::Critico, "Atenção");
  return l;
}

TEST(CaixaReal, TextIsShownAsTypedNeverAsMarkup) {
  // A text carrying a typed value that looks like markup is shown as it is.
  const Leitura l = LeCaixa("<b>ABC1234</b> não encontrada");
  EXPECT_EQ(l.formato, Qt::PlainText);
  EXPECT_EQ(l.texto, "<b>ABC1234</b> não encontrada");
  EXPECT_EQ(l.titulo, "Atenção");
}

TEST(CaixaReal, LinesEndedByCarriageReturnAndLineFeedShowAsOneBreakEach) {
  const Leitura l = LeCaixa("Erro ao Conectar com o Banco de Dados:\r\n\r\nErro: 14\r\nDescrição: X");
  EXPECT_EQ(l.texto, "Erro ao Conectar com o Banco de Dados:\n\nErro: 14\nDescrição: X");
}
}  // namespace

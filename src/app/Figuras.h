#pragma once
// The pictures of the main window, drawn by the program itself: the nine
// toolbar pictures and the built-in background.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Figuras {
// Picture of the toolbar key ("Entrada", "Saida", "Caixa", "Clientes",
// "Consulta", "Servicos", "Cancela", "Configura", "Sair"); an empty picture
// for any other key.
QIcon Botao(const QString& chave);
// The built-in background picture of the main window.
QPixmap Fundo();
}  // namespace Figuras

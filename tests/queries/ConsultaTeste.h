#pragma once
// The query screen opened as an operator would, and what its grid shows.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include "Relogio.h"
#include "Twips.h"

#include "ConectaADO.h"
#include "DadosPatio.h"  // texts in test failures
#include "DadosRelatorios.h"
#include "Fixture.h"
#include "GradeConsulta.h"
#include "Janelas.h"
#include "frmConsulta.h"

class Consulta : public TesteBanco {
 protected:
  void TearDown() override {
    frmConsulta::DefineLinhasPorVez(0);
    frmConsulta::AoCeder = nullptr;
    TesteBanco::TearDown();
  }
  frmConsulta* Abre() {
    frmConsulta* c = JanelaUnica<frmConsulta>::Obtem();
    Janelas::MostraFilho(c);
    QApplication::processEvents();
    return c;
  }
  // Picks a selection from the drop-down list.
  static void Escolhe(frmConsulta* c, int sel) {
    c->cboSelecao->setCurrentIndex(sel);
    emit c->cboSelecao->activated(sel);
  }
  static void EscolheMes(frmConsulta* c, int mes) { c->CboMes->setCurrentIndex(mes - 1); }
  // The record rows, cells joined by "|"; checks the heading row and the
  // empty last row around them.
  static QStringList Linhas(frmConsulta* c) {
    const GradeConsulta* g = c->Grade;
    QStringList l;
    for (int r = 1; r < g->Rows() - 1; ++r) {
      QStringList cel;
      for (int k = 0; k < g->Cols(); ++k) cel << g->TextMatrix(r, k);
      l << cel.join('|');
    }
    for (int k = 0; k < g->Cols(); ++k) EXPECT_EQ(g->TextMatrix(g->Rows() - 1, k), "") << "empty last row";
    return l;
  }
  static QStringList Titulos(frmConsulta* c) {
    QStringList t;
    for (int k = 0; k < c->Grade->Cols(); ++k) t << c->Grade->TextMatrix(0, k);
    return t;
  }
};

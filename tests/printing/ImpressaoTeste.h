#pragma once
// Base of the printout tests: the printing module starts and ends each test
// in its initial state, with the company block of the receipts set.
#include "Dados.h"
#include "Fixture.h"
#include "ModImp.h"

class TesteImpressao : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    Dados::DefineEmpresaRecibo();
  }
  void TearDown() override {
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }
};

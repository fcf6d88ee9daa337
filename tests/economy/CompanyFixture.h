/*
 * Gives economy tests a running company built from an editable recipe. Load() writes the layout as
 * content, installs the recipe and waits until the site system has taken it. The static accessors
 * reach sites, lines, vaults and cash through the current company, so they need a finished load
 * first. Simulate() ticks that company directly, whereas Finish() runs engine frames until a task
 * is done.
 */
#pragma once

#include "TestCompany.h"
#include "app/Game.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/async/Worker.h"
#include "framework/systems/Systems.h"
#include "support/SystemsFixture.h"
#include "support/game/NoWorld.h"

// Runs a TestCompany through the site system, without a world. Change `recipe`, then Load().
class CompanyFixture : public SystemsFixture {
protected:
    CompanyFixture() : SystemsFixture(Game::RegisterTypes) {}

    void Load() {
        Systems::Get<NoWorld>();
        WriteContent("test/" + recipe.name + ".json", recipe.LayoutJson());
        Finish(Sites().LoadAssemblyCompany(&recipe.Install("test/" + recipe.name)));
    }
    void LoadStaffed() {
        Load();
        TestCompany::Staff(Company());
    }
    void Finish(const Task<>& task) {
        // Workers are drained before each look at the task, so the wait does not depend on how
        // fast they run. A failed assertion leaves just this function, and the caller carries on.
        ASSERT_TRUE(RunUntil([&] {
            Workers::WaitForAll();
            return !task.IsPending();
        }));
        task.Result();
    }
    // Ticks the company alone, without frames.
    static void Simulate(double seconds, float step = 0.125f) {
        AssemblyCompany& company = Company();
        // The default step has an exact binary form, so times add up without drift: 2.5 seconds
        // are exactly 20 ticks.
        for (double time = 0; time < seconds; time += step) company.UpdateTick(step);
    }

    static AssemblySiteSystem& Sites() { return *Systems::Get<AssemblySiteSystem>(); }
    static AssemblyCompany& Company() { return *Sites().CurrentAssemblyCompany(); }
    static AssemblySite& Site(int index = 0) { return *Company().GetAssemblySite(index, true); }
    static AssemblyLine& Line(int index = 0) { return *Site().SortedAssemblyLines().at(index); }
    static double Cash() { return Company().SoftCurrency.Value().mainValue; }
    static double Vault(int index = 0) { return Line(index).AssemblyLineVault.Value().mainValue; }

    TestCompany recipe;
};

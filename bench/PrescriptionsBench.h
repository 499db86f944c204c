#pragma once

class Panel;

namespace PrescriptionsBench {

// The signed-in window on the prescriptions benchmark's practice, with the prescriptions page
// of patient 25000 open; none when the application object was made by another benchmark.
Panel* panel();

// Patient 25000's newest prescription, whose drug lines the printout benchmarks add to.
constexpr int NewestPrescription = 125000;

} // namespace PrescriptionsBench
